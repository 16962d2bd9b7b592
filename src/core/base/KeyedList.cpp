#include "base/KeyedList.h"

#include <QChar>

namespace CaseBlind {

namespace {

// FNV-1a over the folded code points, a whole code point a step: keys are
// short and looked up at every record access.
struct Hasher {
    std::size_t h = 14695981039346656037ull;
    void add(char32_t c) { h = (h ^ c) * 1099511628211ull; }
};

char32_t folded(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 32 : c;
    return QChar::toCaseFolded(c);
}

} // namespace

std::size_t Hash(QStringView text) {
    Hasher h;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x80) {
            h.add(c >= 'A' && c <= 'Z' ? c + 32 : c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), text[++i].unicode());
        h.add(folded(c));
    }
    return h.h;
}

std::size_t Hash(QLatin1StringView text) {
    Hasher h;
    for (const char c : text) h.add(folded(static_cast<unsigned char>(c)));
    return h.h;
}

} // namespace CaseBlind
