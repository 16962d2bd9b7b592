/*
 * Builds the list of character sets once and hands that same list to every caller by reference.
 * Each row pairs the name for the page with the text that describes it. Web names are not unique
 * here, so a row's position identifies it where its web name may not.
 */
#include "base/CodepageTables.h"

namespace APIsConstants {

// Two web names stand twice: iso-8859-1 for Western European (Windows) and (ISO), iso-8859-9 for
// Turkish (Windows) and (ISO). A search by web name from the start therefore stops at the Windows
// row and never reaches the ISO one. Text order puts utf-8, code page 65001, before windows-874,
// because "6" sorts before "8"; a new row has to be placed by that rule and not by numeric value.
const QList<CodepageEntry>& BuiltInCodepages() {
    // In the order of the code page numbers read as text.
    static const QList<CodepageEntry> table = {
        {QStringLiteral("unicode"), QStringLiteral("Unicode")},
        {QStringLiteral("unicodeFFFE"), QStringLiteral("Unicode (Big-Endian)")},
        {QStringLiteral("windows-1250"), QStringLiteral("Central European (Windows)")},
        {QStringLiteral("windows-1251"), QStringLiteral("Cyrillic (Windows)")},
        {QStringLiteral("iso-8859-1"), QStringLiteral("Western European (Windows)")},
        {QStringLiteral("windows-1253"), QStringLiteral("Greek (Windows)")},
        {QStringLiteral("iso-8859-9"), QStringLiteral("Turkish (Windows)")},
        {QStringLiteral("windows-1255"), QStringLiteral("Hebrew (Windows)")},
        {QStringLiteral("windows-1256"), QStringLiteral("Arabic (Windows)")},
        {QStringLiteral("windows-1257"), QStringLiteral("Baltic (Windows)")},
        {QStringLiteral("windows-1258"), QStringLiteral("Vietnamese (Windows)")},
        {QStringLiteral("us-ascii"), QStringLiteral("US-ASCII")},
        {QStringLiteral("koi8-r"), QStringLiteral("Cyrillic (KOI8-R)")},
        {QStringLiteral("koi8-u"), QStringLiteral("Cyrillic (KOI8-U)")},
        {QStringLiteral("iso-8859-1"), QStringLiteral("Western European (ISO)")},
        {QStringLiteral("iso-8859-2"), QStringLiteral("Central European (ISO)")},
        {QStringLiteral("iso-8859-3"), QStringLiteral("Latin 3 (ISO)")},
        {QStringLiteral("iso-8859-4"), QStringLiteral("Baltic (ISO)")},
        {QStringLiteral("iso-8859-5"), QStringLiteral("Cyrillic (ISO)")},
        {QStringLiteral("iso-8859-6"), QStringLiteral("Arabic (ISO)")},
        {QStringLiteral("iso-8859-7"), QStringLiteral("Greek (ISO)")},
        {QStringLiteral("iso-8859-8"), QStringLiteral("Hebrew (ISO-Visual)")},
        {QStringLiteral("iso-8859-9"), QStringLiteral("Turkish (ISO)")},
        {QStringLiteral("iso-8859-15"), QStringLiteral("Latin 9 (ISO)")},
        {QStringLiteral("_autodetect_all"), QStringLiteral("Auto-Select")},
        {QStringLiteral("iso-2022-jp"), QStringLiteral("Japanese (JIS)")},
        {QStringLiteral("iso-2022-kr"), QStringLiteral("Korean (ISO)")},
        {QStringLiteral("euc-jp"), QStringLiteral("Japanese (EUC)")},
        {QStringLiteral("euc-kr"), QStringLiteral("Korean (EUC)")},
        {QStringLiteral("hz-gb-2312"), QStringLiteral("Chinese Simplified (HZ)")},
        {QStringLiteral("GB18030"), QStringLiteral("Chinese Simplified (GB18030)")},
        {QStringLiteral("utf-7"), QStringLiteral("Unicode (UTF-7)")},
        {QStringLiteral("utf-8"), QStringLiteral("Unicode (UTF-8)")},
        {QStringLiteral("windows-874"), QStringLiteral("Thai (Windows)")},
        {QStringLiteral("shift_jis"), QStringLiteral("Japanese (Shift-JIS)")},
        {QStringLiteral("gb2312"), QStringLiteral("Chinese Simplified (GB2312)")},
        {QStringLiteral("ks_c_5601-1987"), QStringLiteral("Korean")},
        {QStringLiteral("big5"), QStringLiteral("Chinese Traditional (Big5)")},
    };
    // The static list is initialised on the first call, even when several threads arrive together,
    // and lasts until the program ends, so callers may keep the reference. A caller that wants
    // another order works on a copy, which QList shares until it is changed.
    return table;
}

} // namespace APIsConstants
