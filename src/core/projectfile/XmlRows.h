#pragma once
// One attribute of a record's element: its short code, the record member it
// holds (reached by name; "HeaderItem.X" is a member of the header item),
// its long name and its type.  The record writers and readers walk tables of
// these rows.
#include "projectfile/XmlValues.h"

#include <QString>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

class ImagesObj;
class RecordObj;
class XmlText;

namespace XmlRows {

enum class Kind { Text, Byte, Integer, Single, Boolean };

// Rows live in static tables: their texts last as long as the program, and
// the member a row's path names is looked up once per record class by them.
struct Row {
    const char* Code;
    const char* Member;
    const char* LongName;  // nullptr: no long name
    Kind Type;
};

// The row of a code in a table; nullptr when the table lacks it.
const Row* Find(std::span<const Row> table, const char* code);

// Sets the row's attribute (the code, or the long name) to the member's value.
void Write(const RecordObj& record, pugi::xml_node el, const Row& row, bool longName = false);
// Every row of the table, in table order.
void WriteAll(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, bool longName = false);
// Rows first to last of the table, inclusive, by code.
void WriteRange(const RecordObj& record, pugi::xml_node el, std::span<const Row> table, const char* first,
                const char* last, bool longName = false);
// The same rows by code into an element being written as text: the element
// is new, so none of its attributes is looked for.
void WriteAll(const RecordObj& record, XmlText& el, std::span<const Row> table);
void WriteRange(const RecordObj& record, XmlText& el, std::span<const Row> table, const char* first,
                const char* last);

// The attributes of one element, gathered by one walk over them, so that a
// reader that asks for each of a hundred codes does not walk them a hundred
// times.  Valid while the element is neither changed nor freed.
class Attributes {
public:
    explicit Attributes(pugi::xml_node el);
    ~Attributes();
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    // The attribute's value; nullptr when the element lacks it.
    const char* Value(std::string_view name) const;
    // The attribute itself (the first of that name); empty when the element lacks it.
    pugi::xml_attribute Find(std::string_view name) const;
    // The attribute of a row (the first of its code); empty when the element lacks it.
    pugi::xml_attribute Find(const Row& row) const;
    // An attribute with its value and its name packed into a number (0: a
    // name too long for any row's code).
    struct Named {
        std::uint64_t Key;
        pugi::xml_attribute Attribute;
        const char* Value;
    };
    // Prepares the lookups of a table's rows: one pass over the attributes
    // finds the attribute of every row, so that each row's lookup is an index.
    // The attributes by row of the table, nullptr for a row the element
    // lacks (valid until the next Bind), or nullptr when the element has
    // bound as many tables as it keeps.
    const Named* const* Bind(std::span<const Row> table) const;

private:
    struct Slot {
        std::string_view Name;
        pugi::xml_attribute Attribute;
    };
    // The attributes of a table's rows, by row, from Found[First].
    struct Bound {
        const Row* Rows = nullptr;
        std::size_t Size = 0;
        std::size_t First = 0;
    };
    struct Buffers {
        std::vector<Named> Names;               // in document order
        std::vector<const Named*> Found;        // of the bound tables
        std::vector<Slot> Slots;                // by name, open addressing, a power of two long
    };
    const Named* const* boundRow(const Row& row) const;
    void fillSlots() const;

    pugi::xml_node el_;
    std::unique_ptr<Buffers> buffers_;
    mutable Bound bound_[4];
    mutable std::size_t boundCount_ = 0;
    // Buffers of elements read before, for the next elements to reuse.
    static std::vector<std::unique_ptr<Buffers>>& spare();
};

// Reads the row's attribute into the member.  False, with the member as it
// was, when the attribute is missing, does not convert to the row's type or
// is refused by the member's assignment.  A member that measures the image
// it names measures it in `images`, the image list of the project read.
bool Read(RecordObj& record, const Attributes& el, const Row& row, const ImagesObj& images);
// Read for each code, in the order given, in the table; a failing one is skipped.
void ReadCodes(RecordObj& record, const Attributes& el, std::span<const Row> table,
               std::initializer_list<const char*> codes, const ImagesObj& images);
// Read for rows first to last of the table; a failing one is skipped.
void ReadRange(RecordObj& record, const Attributes& el, std::span<const Row> table, const char* first,
               const char* last, const ImagesObj& images);
// Read for rows first to last of the table up to the first failing one,
// which it returns; nullptr when every row was read.
const Row* ReadRangeUntilFailure(RecordObj& record, const Attributes& el, std::span<const Row> table,
                                 const char* first, const char* last, const ImagesObj& images);

} // namespace XmlRows
