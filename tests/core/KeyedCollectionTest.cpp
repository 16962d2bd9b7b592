// The keyed collections (records, styles, images share one mechanism) and the
// member lookup: keys match without regard to case, the order of insertion is
// kept through removals, a used key is refused.
#include "ModelTestSupport.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Steps = std::function<void(RecordColl&)>;

// Runs the keyed containers through tables of steps and through a long pseudo-random sequence, and
// compares keys, order and lookups with what is expected. RecordColl counts positions from 1 and
// raises error numbers for unknown or used keys, whereas the KeyedList tested directly counts from
// 0 and answers with false. The record made here is a new ItemObj on each call, so equal pointers
// prove that two lookups reached the same entry.
RecordPtr record() { return std::make_shared<ItemObj>(); }

void add(RecordColl& c, std::initializer_list<const char*> keys) {
    for (const char* k : keys) c.Add(record(), QString::fromUtf8(k));
}

struct Case {
    const char* Name;
    Steps Run;
    QStringList Keys;  // the keys afterwards, in order
};

TEST(KeyedCollection, KeysMatchWithoutCaseAndKeepTheirOrder) {
    const Case cases[] = {
        {"a key is found in any case",
         [](RecordColl& c) {
             add(c, {"Abc"});
             EXPECT_TRUE(c.Contains(QStringLiteral("aBC")));
             EXPECT_EQ(c.Item(QStringLiteral("aBC")), c.Item(1));
             EXPECT_EQ(ErrorOf([&] { c.Item(QStringLiteral("Ab")); }), ErrNo::InvalidArgument);
         },
         {"Abc"}},
        {"letters beyond ASCII fold too",
         [](RecordColl& c) {
             add(c, {"Ärger", "Σίσυφος"});
             EXPECT_TRUE(c.Contains(QStringLiteral("äRGER")));
             // The stored key ends in the final form of sigma. Lowering the capital would give the
             // other form, so this match needs case folding, which treats both forms as one.
             EXPECT_TRUE(c.Contains(QStringLiteral("ΣΊΣΥΦΟΣ")));
         },
         {"Ärger", "Σίσυφος"}},
        {"removing from the middle keeps the order and the positions",
         [](RecordColl& c) {
             add(c, {"M0", "I1", "I2", "I3"});
             c.Remove(QStringLiteral("i2"));
             EXPECT_EQ(c.Count(), 3);
             // I3 was at position 4 and moves up to 3, so position 4 is now past the end.
             EXPECT_EQ(c.Item(3), c.Item(QStringLiteral("I3")));
             EXPECT_EQ(ErrorOf([&] { c.Item(4); }), ErrNo::SubscriptOutOfRange);
             EXPECT_EQ(ErrorOf([&] { c.Remove(QStringLiteral("I2")); }), ErrNo::InvalidArgument);
         },
         {"M0", "I1", "I3"}},
        {"a used key is refused in any case and changes nothing",
         [](RecordColl& c) {
             add(c, {"Main Group Style", "Sub Items Style"});
             // The record is kept to show that the refused add did not replace it under the same
             // key.
             const RecordPtr first = c.Item(1);
             EXPECT_EQ(ErrorOf([&] { add(c, {"MAIN group style"}); }), 457);
             EXPECT_EQ(c.Count(), 2);
             EXPECT_EQ(c.Item(QStringLiteral("main group style")), first);
         },
         {"Main Group Style", "Sub Items Style"}},
        {"a removed key can be added again and goes last",
         [](RecordColl& c) {
             add(c, {"A", "B", "C"});
             c.Remove(QStringLiteral("a"));
             add(c, {"a"});
         },
         {"B", "C", "a"}},
        {"many removals (the entries are packed again) keep order and lookups",
         [](RecordColl& c) {
             // Only I3, I13 and so on to I93 stay, 10 of 100, so position 2 must pass over the
             // removed entries and give I13.
             for (int i = 0; i < 100; ++i) c.Add(record(), QStringLiteral("I%1").arg(i));
             for (int i = 0; i < 100; ++i)
                 if (i % 10 != 3) c.Remove(QStringLiteral("i%1").arg(i));
             EXPECT_EQ(c.Item(2), c.Item(QStringLiteral("I13")));
         },
         {"I3", "I13", "I23", "I33", "I43", "I53", "I63", "I73", "I83", "I93"}},
        {"emptying (every record released, removed places or not) and filling again",
         [](RecordColl& c) {
             // Weak pointers do not keep the records alive, so after Clear they tell whether the
             // collection gave up every reference, including those of the two entries removed
             // earlier.
             std::vector<std::weak_ptr<RecordObj>> held;
             for (int i = 0; i < 12; ++i) {
                 const RecordPtr r = record();
                 held.push_back(r);
                 c.Add(r, QStringLiteral("R%1").arg(i));
             }
             c.Remove(QStringLiteral("r3"));
             c.Remove(QStringLiteral("r8"));
             add(c, {"X", "Y"});
             c.Clear();
             EXPECT_EQ(c.Count(), 0);
             EXPECT_TRUE(std::all_of(held.begin(), held.end(), [](const auto& w) { return w.expired(); }));
             EXPECT_FALSE(c.Contains(QStringLiteral("x")));
             add(c, {"y", "x"});
         },
         {"y", "x"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        RecordColl c;
        test.Run(c);
        EXPECT_EQ(c.Keys(), test.Keys);
        // The walk is checked as well as Keys(), since both must pass over removed places.
        QStringList walked;
        for (const RecordColl::Entry& e : c) walked << e.Key;
        EXPECT_EQ(walked, test.Keys);
    }
}

// The index is open addressing: removals shift later entries back, growth
// indexes everything again.  A long run of adds and removals (keys in varied
// case, many sharing their home bucket once the table is small) is checked
// against a plain list searched from end to end.
TEST(KeyedCollection, LongRunsOfAddsAndRemovalsAgreeWithAPlainList) {
    KeyedList<int> list;
    QList<std::pair<QString, int>> plain;
    auto plainAt = [&](const QString& key) {
        // The reference model: a linear search with Qt's own case-insensitive comparison, giving
        // -1 for an absent key.
        for (qsizetype i = 0; i < plain.size(); ++i)
            if (plain[i].first.compare(key, Qt::CaseInsensitive) == 0) return i;
        return qsizetype(-1);
    };
    quint32 seed = 12345;
    auto next = [&](quint32 below) {
        // A fixed seed repeats the same sequence on every run, so the step number printed by a
        // failure is enough to find it again. Unsigned arithmetic wraps by rule, and the shift
        // drops the low bits, which repeat soonest in such a generator.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % below;
    };
    for (int step = 0; step < 20000; ++step) {
        // Few distinct keys, so that removed keys come back, in another case.
        QString key = QStringLiteral("k%1").arg(next(step < 10000 ? 300 : 3000));
        if (next(2)) key = key.toUpper();
        const qsizetype at = plainAt(key);
        if (next(3) == 0) {
            ASSERT_EQ(list.Remove(key), at >= 0) << step;
            if (at >= 0) plain.removeAt(at);
        } else {
            // A refused insert must also leave the stored value alone: plain keeps the step of the
            // first insert, and the comparison below finds an overwritten one.
            ASSERT_EQ(list.Insert(key, step), at < 0) << step;
            if (at < 0) plain.append({key, step});
        }
        // The full comparison walks all entries, so it runs only at every 997th step and after the
        // last one.
        if (step % 997 == 0 || step == 19999) {
            ASSERT_EQ(list.Count(), plain.size()) << step;
            qsizetype i = 0;
            for (const auto& e : list) {
                ASSERT_EQ(e.Key, plain[i].first) << step;
                ASSERT_EQ(e.Item, plain[i].second) << step;
                ++i;
            }
            for (const auto& [k, v] : plain) {
                const int* found = list.Find(k.toLower());
                ASSERT_TRUE(found) << step;
                EXPECT_EQ(*found, v);
            }
        }
    }
    // Emptied one by one, then filled again in the other case.
    while (!plain.isEmpty()) {
        ASSERT_TRUE(list.Remove(plain.takeLast().first.toLower()));
    }
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(list.Contains(QStringLiteral("k1")));
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(list.Insert(QStringLiteral("K%1").arg(i), i));
    EXPECT_FALSE(list.Insert(QStringLiteral("k99"), 0));
    EXPECT_EQ(*list.Find(QStringLiteral("k42")), 42);
    // Removal by position has to update the index too: K0 is no longer found and K1 takes position
    // 0.
    list.RemoveAt(0);
    EXPECT_FALSE(list.Contains(QStringLiteral("K0")));
    EXPECT_EQ(list.At(0).Key, QStringLiteral("K1"));
}

TEST(KeyedCollection, MemberNamesMatchWithoutCase) {
    // The reference is used after the temporary ItemObj is gone, so Members must return a table
    // that does not belong to the one record.
    const MemberTable& table = ItemObj().Members();
    ASSERT_TRUE(table.Find(QStringLiteral("ItemTooltip")));
    EXPECT_EQ(table.Find(QStringLiteral("itemtooltip")), table.Find(QStringLiteral("ItemTooltip")));
    EXPECT_EQ(table.Find(QLatin1StringView("ITEMTOOLTIP")), table.Find(QStringLiteral("ItemTooltip")));
    EXPECT_FALSE(table.Find(QStringLiteral("ItemTooltipX")));
    EXPECT_FALSE(table.Find(QLatin1StringView("ItemTool")));
}

} // namespace
