#include "projectfile/WellFormedXml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>
#include <memory>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>
#include <type_traits>
#include <utility>

namespace WellFormedXml {

namespace {

// The parser and what stopped it besides XML's own rules.
struct Checking {
    XML_Parser Parser = nullptr;
    const QByteArray* Bytes = nullptr;
    const char* Refused = nullptr;  // the program's own reason, when it stopped the parser
    XML_Index At = 0;
};

// A document type declaration is refused as soon as it is met, before its
// internal subset declares anything.  Expat tells it where its name ends:
// the byte given is that of its "<!DOCTYPE".
void XMLCALL refuseDocumentType(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto& c = *static_cast<Checking*>(data);
    const std::string_view bytes(c.Bytes->constData(), std::size_t(c.Bytes->size()));
    const std::size_t here = std::size_t(std::max<XML_Index>(0, XML_GetCurrentByteIndex(c.Parser)));
    const std::size_t start = bytes.rfind("<!DOCTYPE", here);
    c.Refused = "Document type declaration";
    c.At = start == std::string_view::npos ? XML_Index(here) : XML_Index(start);
    XML_StopParser(c.Parser, XML_FALSE);
}

QString refusal(const char* why, XML_Index at) { return QStringLiteral("%1 at byte %2").arg(QLatin1String(why)).arg(at); }

// Whether the bytes from `at` on begin with a UTF-8 character, and one XML allows.
enum class Character { NotUtf8, NotAllowed, Allowed };
Character characterAt(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return lead < 0x20 && lead != '\t' && lead != '\n' && lead != '\r' ? Character::NotAllowed : Character::Allowed;
    std::size_t length;
    char32_t c, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07u, least = 0x10000;
    } else {
        return Character::NotUtf8;
    }
    if (bytes.size() - at < length) return Character::NotUtf8;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return Character::NotUtf8;
        c = c << 6 | (byte(at + i) & 0x3Fu);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return Character::NotUtf8;
    return c == 0xFFFE || c == 0xFFFF ? Character::NotAllowed : Character::Allowed;
}

// Expat's reason in a user's words.  Expat names what its grammar expected
// ("invalid token"); the user is told what stands at the byte, which for an
// "&" or "--" expat gives after it is moved back to it.
const char* reason(XML_Error error, std::string_view bytes, XML_Index& at) {
    switch (error) {
    case XML_ERROR_INVALID_TOKEN: {
        if (at < 0 || std::size_t(at) >= bytes.size()) break;
        const auto here = std::size_t(at);
        switch (characterAt(bytes, here)) {
        case Character::NotUtf8: return "Bytes that are not UTF-8 text";
        case Character::NotAllowed: return "Character not allowed in XML";
        case Character::Allowed: break;
        }
        const std::string_view before = bytes.substr(0, here);
        if (bytes[here] == '&') return "\"&\" that begins no reference";
        if (before.ends_with('&')) {
            at -= 1;
            return "\"&\" that begins no reference";
        }
        const std::size_t comment = before.rfind("<!--"), commentEnd = before.rfind("-->");
        if (before.ends_with("--") && comment != std::string_view::npos &&
            (commentEnd == std::string_view::npos || commentEnd < comment)) {
            at -= 2;
            return "\"--\" inside a comment";
        }
        if (bytes[here] == '<') return "\"<\" where no tag can begin";
        break;
    }
    case XML_ERROR_PARTIAL_CHAR: return "Bytes that are not UTF-8 text";
    case XML_ERROR_NO_ELEMENTS: return "Root element missing or left open";
    case XML_ERROR_UNCLOSED_TOKEN: return "End of the file inside a tag";
    case XML_ERROR_UNCLOSED_CDATA_SECTION: return "End of the file inside a CDATA section";
    case XML_ERROR_TAG_MISMATCH: return "End tag that does not match its start tag";
    case XML_ERROR_DUPLICATE_ATTRIBUTE: return "Attribute given twice";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT: return "Text or markup after the root element";
    case XML_ERROR_UNDEFINED_ENTITY: return "Unknown name after \"&\"";
    case XML_ERROR_BAD_CHAR_REF: return "Reference to a character not allowed in XML";
    case XML_ERROR_MISPLACED_XML_PI: return "XML declaration not at the start of the file";
    case XML_ERROR_XML_DECL: return "Damaged XML declaration";
    default: break;
    }
    return "Markup not allowed in XML";
}

struct ParserDeleter {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

} // namespace

QString Check(const QByteArray& bytes) {
    // UTF-8 whatever the declaration names: the program writes nothing else.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, ParserDeleter> parser(XML_ParserCreate("UTF-8"));
    if (!parser) throw std::bad_alloc();
    Checking checking{parser.get(), &bytes};
    XML_SetUserData(parser.get(), &checking);
    XML_SetStartDoctypeDeclHandler(parser.get(), refuseDocumentType);

    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    XML_Status status;
    do {
        const int n = int(std::min<qsizetype>(left, INT_MAX / 2));
        left -= n;
        status = XML_Parse(parser.get(), data, n, left == 0);
        data += n;
    } while (status == XML_STATUS_OK && left > 0);
    if (status == XML_STATUS_OK) return QString();

    const XML_Error error = XML_GetErrorCode(parser.get());
    if (error == XML_ERROR_NO_MEMORY) throw std::bad_alloc();
    if (checking.Refused) return refusal(checking.Refused, checking.At);
    XML_Index at = XML_GetCurrentByteIndex(parser.get());
    const char* why = reason(error, std::string_view(bytes.constData(), std::size_t(bytes.size())), at);
    return refusal(why, at);
}

namespace {

// Below this size the check is done first, on the caller's thread: a thread
// of its own costs more than it saves.
constexpr qsizetype kCheckBeside = 64 * 1024;

QString parseFailure(const pugi::xml_parse_result& parsed) {
    if (parsed.status == pugi::status_out_of_memory) throw std::bad_alloc();
    // A well-formed document that pugixml does not take is refused all the same.
    return parsed ? QString() : refusal("Markup the program cannot read", XML_Index(parsed.offset));
}

// The check beside the building of the document: Why waits for it.
class Loading {
public:
    Loading(const QByteArray& bytes, pugi::xml_document& document);
    ~Loading() { wait(); }
    Loading(const Loading&) = delete;
    Loading& operator=(const Loading&) = delete;
    // False when pugixml could not build the document (Why then tells why).
    bool Parsed() const { return parsed_; }
    // The check's answer, or when it found the bytes well-formed and
    // pugixml did not take them, pugixml's reason.
    QString Why();

private:
    void wait() {
        if (thread_.joinable()) thread_.join();
    }
    std::thread thread_;
    QString why_;
    QString parseFailure_;
    std::exception_ptr error_;
    bool parsed_ = false;
};

Loading::Loading(const QByteArray& bytes, pugi::xml_document& document) {
    if (bytes.size() >= kCheckBeside) {
        try {
            thread_ = std::thread([this, &bytes] {
                try {
                    why_ = Check(bytes);
                } catch (...) {
                    error_ = std::current_exception();
                }
            });
        } catch (const std::system_error&) {
            // The system starts no thread (a user at the process limit):
            // the check is done here first, as for a small file.
        }
    }
    if (!thread_.joinable()) {
        why_ = Check(bytes);
        if (!why_.isEmpty()) return;
    }
    try {
        parseFailure_ = parseFailure(document.load_buffer(bytes.constData(), std::size_t(bytes.size()),
                                                          pugi::parse_default, pugi::encoding_utf8));
    } catch (...) {
        wait();
        throw;
    }
    parsed_ = parseFailure_.isEmpty();
}

QString Loading::Why() {
    wait();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return why_.isEmpty() ? parseFailure_ : why_;
}

} // namespace

void ReadWhileChecking(const QByteArray& bytes, pugi::xml_document& document, const std::function<void()>& read,
                       const std::function<void(const QString&)>& refuse) {
    Loading loading(bytes, document);
    const auto refuseUnlessWellFormed = [&] {
        if (const QString why = loading.Why(); !why.isEmpty()) refuse(why);
    };
    if (!loading.Parsed()) refuseUnlessWellFormed();
    try {
        read();
    } catch (...) {
        refuseUnlessWellFormed();
        throw;
    }
    refuseUnlessWellFormed();
}

QString Load(QByteArray& bytes, pugi::xml_document& document) {
    if (QString why = Check(bytes); !why.isEmpty()) return why;
    // The bytes checked are parsed in place: every name and value points into them.
    return parseFailure(
        document.load_buffer_inplace(bytes.data(), std::size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8));
}

} // namespace WellFormedXml
