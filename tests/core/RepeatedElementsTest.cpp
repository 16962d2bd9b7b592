// Opening reads an element that differs from an earlier one of its kind only
// in plain texts as a copy of that one's record: the records must be those
// that reading each element on its own gives, and any other difference (a
// property's value, the attributes' order, a missing attribute, a value that
// does not convert, the project's images) must make the element read whole.
#include "ProjectStateTestSupport.h"

#include "model/ItemObj.h"
#include "model/SubmenuObj.h"
#include "projectfile/ElementReading.h"
#include "projectfile/RecordXml.h"
#include "project/Project.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes the writer gives a record.
Attributes written(RecordObj& record) {
    pugi::xml_document doc;
    pugi::xml_node el = doc.append_child("el");
    XmlOf(record)->XMLString(el);
    Attributes out;
    for (pugi::xml_attribute a : el.attributes()) out.emplace_back(a.name(), a.value());
    return out;
}

Attributes itemAttributes(const std::string& name) {
    ItemObj item;
    Attributes a = written(item);
    for (auto& [n, v] : a) {
        if (n == "i011" || n == "i012" || n == "i013") v = name;
        if (n == "ss") v = "Sub Items Style";
    }
    return a;
}

Attributes headFootAttributes(const std::string& name) {
    Attributes a = itemAttributes(name);
    for (auto& [n, v] : a)
        if (n == "ss") v.clear();
    return a;
}

Attributes groupAttributes(const std::string& groupName) {
    SubmenuObj group;
    Attributes a = written(group);
    for (auto& [n, v] : a) {
        if (n == "s30") v = groupName;
        if (n == "ss") v = "Sub Groups Style";
    }
    return a;
}

void set(Attributes& a, const std::string& name, const std::string& value) {
    for (auto& [n, v] : a)
        if (n == name) {
            v = value;
            return;
        }
    a.emplace_back(name, value);
}

void remove(Attributes& a, const std::string& name) {
    std::erase_if(a, [&](const auto& p) { return p.first == name; });
}

QByteArray element(const char* pr, const char* ke, const Attributes& a) {
    QByteArray out = QByteArray("<el pr=\"") + pr + "\" ke=\"" + ke + "\" ex=\"1\"";
    for (const auto& [n, v] : a) {
        QByteArray value = QByteArray::fromStdString(v);
        value.replace("&", "&amp;").replace("<", "&lt;").replace("\"", "&quot;");
        out += " " + QByteArray::fromStdString(n) + "=\"" + value + "\"";
    }
    return out + "/>";
}

QByteArray project(const QByteArray& menu, const QByteArray& images = "") {
    return "<orv400><menuel><el pr=\"0\" ke=\"M0\" ex=\"1\" m30=\"gr0\"/><el pr=\"M0\" ke=\"HE\"/><el pr=\"M0\" "
           "ke=\"FO\"/>" +
           menu + "</menuel><styleel/><imgel>" + images + "</imgel><af nm=\"p-assets\"/><ve nm=\"632\"/></orv400>";
}

// The first member (by the member table, the header's and footer's too,
// and the measured sizes of the images) whose values differ; empty when none.
QString firstDifference(RecordObj& a, RecordObj& b) {
    for (const MemberTable::Member& m : a.Members().Members()) {
        const QVariant x = m.Get(a);
        const QVariant y = m.Get(b);
        if (x.typeId() == qMetaTypeId<RecordPtr>()) {
            const QString inner = firstDifference(*x.value<RecordPtr>(), *y.value<RecordPtr>());
            if (!inner.isEmpty()) return m.Name + u'.' + inner;
        } else if (x != y) {
            return m.Name + QStringLiteral(" (%1, %2)").arg(x.toString(), y.toString());
        }
    }
    if (dynamic_cast<ItemObj*>(&a))
        for (qint16 i = 0; i < 18; ++i)
            if (a.getImageDims(i) != b.getImageDims(i)) return QStringLiteral("image size %1").arg(i);
    return {};
}

} // namespace

class RepeatedElementsTest : public ProjectStateTest {
protected:
    // Opens the file, then reads each of its tree's items and groups on its
    // own (whole, as any reader but the opening does) and compares the
    // records.
    void OpenAndCompare(const QString& path) {
        ASSERT_TRUE(Open(path));
        pugi::xml_document doc;
        const pugi::xml_node root = Root(doc, path);
        std::vector<pugi::xml_node> els;
        for (pugi::xml_node el : root.child("menuel").children("el")) els.push_back(el);
        for (std::size_t i = 0; i < els.size(); ++i) {
            const QString ke = QString::fromUtf8(els[i].attribute("ke").value());
            RecordPtr alone;
            if (ke.startsWith(u'I')) alone = ProjectFile::ReadItemElement(els[i], CurrentProject());
            else if (ke.startsWith(u'S')) alone = ProjectFile::ReadSubmenuElement(els, i, CurrentProject());
            else continue;
            EXPECT_EQ(firstDifference(*Constants::ElementColl.Item(ke), *alone).toStdString(), "") << qPrintable(ke);
        }
    }
};

TEST_F(RepeatedElementsTest, ItemsReadAsCopiesOnlyWhenPlainTextsDiffer) {
    // I3, I4 and I5 in a group; I1 differs from them in a style value.
    struct Case {
        const char* Name;
        std::function<void(Attributes&)> Fourth, Fifth;
        std::size_t Copies;
    } cases[] = {
        {"names, link, texts, scripts, target and style name",
         [](Attributes& a) {
             for (const char* code : {"i011", "i012", "i013"}) set(a, code, "Four");
             set(a, "i031", "four.html");
             set(a, "i041", "_blank");
             set(a, "i051", "");
             set(a, "i061", "Go to four");
             for (const char* code : {"i071", "i072", "i073"}) set(a, code, "go(4)");
             set(a, "ss", "Main Items Style");
         },
         [](Attributes& a) {
             set(a, "i011", "Five");
             set(a, "i051", "Page five");
             set(a, "i061", "");
         },
         2},
        // The fifth still matches the third.
        {"a property's value", [](Attributes& a) { set(a, "i241", "Yes, 2, #FF0000, #000000, 4"); },
         [](Attributes& a) { set(a, "i011", "Five"); }, 1},
        {"a derived look", [](Attributes& a) { set(a, "i111", "1,0,1"); }, [](Attributes&) {}, 1},
        {"the attributes' order",
         [](Attributes& a) {
             const auto first = a.front();
             remove(a, first.first);
             a.push_back(first);
         },
         [](Attributes& a) { set(a, "i031", "five.html"); }, 1},
        {"a missing attribute", [](Attributes& a) { remove(a, "i121"); },
         [](Attributes& a) { set(a, "i061", "five"); }, 1},
        {"an extra attribute", [](Attributes& a) { set(a, "zz", "1"); }, [](Attributes&) {}, 1},
        // A reading with a failure is no model: the fifth, like the fourth but
        // for its name, is read whole.
        {"a value that does not convert",
         [](Attributes& a) {
             set(a, "i081", "wide");
             set(a, "i011", "Four");
         },
         [](Attributes& a) {
             set(a, "i081", "wide");
             set(a, "i011", "Five");
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Attributes first = itemAttributes("I1");
        set(first, "i201", "120,Auto");
        Attributes fourth = itemAttributes("Three"), fifth = itemAttributes("Three");
        c.Fourth(fourth);
        c.Fifth(fifth);
        const QString path = WriteProject(
            "p.orv", project(element("M0", "I1", first) + element("I1", "S2", groupAttributes("gr1")) +
                             element("S2", "HE", headFootAttributes("Group")) +
                             element("S2", "FO", headFootAttributes("Footer")) +
                             element("S2", "I3", itemAttributes("Three")) + element("S2", "I4", fourth) +
                             element("S2", "I5", fifth)));
        OpenAndCompare(path);
        EXPECT_EQ(ProjectFile::ElementsReadAsCopies(), c.Copies);
    }
    // Known values of the last case: the value that does not convert leaves the default.
    EXPECT_EQ(Rec<ItemObj>("I5").ItemAlignment1, 1);
    EXPECT_EQ(Rec<ItemObj>("I5").ItemName1, "Five");
}

TEST_F(RepeatedElementsTest, GroupsReadAsCopiesOnlyWhenPlainTextsDiffer) {
    struct Case {
        const char* Name;
        std::function<void(Attributes&, Attributes&, Attributes&)> Second;
        std::size_t Copies;
    } cases[] = {
        {"scripts, group name, style name and the header's and footer's texts",
         [](Attributes& g, Attributes& h, Attributes& f) {
             set(g, "s06", "opened()");
             set(g, "s07", "");
             set(g, "s30", "second");
             set(g, "ss", "Main Group Style");
             set(h, "i011", "Second");
             set(h, "i061", "tip");
             set(f, "i031", "end.html");
         },
         1},
        {"the header text property", [](Attributes& g, Attributes&, Attributes&) { set(g, "s01", "Second"); }, 0},
        {"the header's separator",
         [](Attributes&, Attributes& h, Attributes&) { set(h, "i241", "Yes, 1, #000000, #FFFFFF, 2"); }, 0},
        {"a footer attribute missing", [](Attributes&, Attributes&, Attributes& f) { remove(f, "i161"); }, 0},
        {"the footer's value that does not convert",
         [](Attributes&, Attributes&, Attributes& f) { set(f, "i231", "pointer"); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Attributes group = groupAttributes("first"), header = headFootAttributes("Group"),
                   footer = headFootAttributes("Footer");
        c.Second(group, header, footer);
        const QString path = WriteProject(
            "p.orv",
            project(element("M0", "I1", itemAttributes("One")) + element("I1", "S2", groupAttributes("first")) +
                    element("S2", "HE", headFootAttributes("Group")) +
                    element("S2", "FO", headFootAttributes("Footer")) + element("S2", "I3", itemAttributes("Three")) +
                    element("I3", "S4", group) + element("S4", "HE", header) + element("S4", "FO", footer)));
        OpenAndCompare(path);
        // I3 copies I1.
        EXPECT_EQ(ProjectFile::ElementsReadAsCopies(), c.Copies + 1);
    }
}

TEST_F(RepeatedElementsTest, AnImageListedWhileReadingMakesTheNextItemReadWhole) {
    // The first item names an image the list lacks (it is not measured, then
    // registered); the second, but for its name the same, finds it listed
    // and measures it.
    QDir().mkpath(Path("p-assets"));
    QFile::copy(TestSupport::FixturePath("images/png_300x200.png"), Path("p-assets/pic.png"));
    Attributes first = itemAttributes("One"), second = itemAttributes("Two");
    set(first, "i021", "pic.png");
    set(second, "i021", "pic.png");
    ASSERT_TRUE(Open(WriteProject("p.orv", project(element("M0", "I1", first) + element("M0", "I2", second)))));
    EXPECT_EQ(ProjectFile::ElementsReadAsCopies(), 0u);
    EXPECT_EQ(Rec<ItemObj>("I1").getImageDims(0).toStdString(), "");
    EXPECT_EQ(Rec<ItemObj>("I2").getImageDims(0).toStdString(), "300,200");
    // Once listed, an item like the one before is a copy of it.
    Attributes third = itemAttributes("Three");
    set(third, "i021", "pic.png");
    ASSERT_TRUE(Open(WriteProject("p.orv", project(element("M0", "I1", first) + element("M0", "I2", second) +
                                                   element("M0", "I3", third)))));
    EXPECT_EQ(ProjectFile::ElementsReadAsCopies(), 1u);
    EXPECT_EQ(Rec<ItemObj>("I3").getImageDims(0).toStdString(), "300,200");
    EXPECT_EQ(Rec<ItemObj>("I3").ItemName1, "Three");
}
