#pragma once
// A writer for pugixml's save that keeps the text with a line break (CR LF)
// between every two adjacent tags ("><"), put in as the text passes: one
// pass and no second copy, however many tags the document has.
#include <QByteArray>
#include <pugixml.hpp>

#include <utility>

class TagLines : public pugi::xml_writer {
public:
    explicit TagLines(qsizetype expected = 0) { text_.reserve(expected); }
    void write(const void* data, size_t size) override {
        const char* p = static_cast<const char*>(data);
        size_t from = 0;
        for (size_t i = 0; i < size; ++i) {
            if (p[i] != '<' || (i > 0 ? p[i - 1] : last_) != '>') continue;
            text_.append(p + from, qsizetype(i - from));
            text_.append("\r\n", 2);
            from = i;
        }
        text_.append(p + from, qsizetype(size - from));
        if (size > 0) last_ = p[size - 1];
    }
    QByteArray Take() { return std::move(text_); }

private:
    QByteArray text_;
    char last_ = 0;
};
