// Packs the browser-side menu library texts into the library data file.
// Each record: 32-bit little-endian build number, 16-bit little-endian length,
// then the text with one byte per character.  A line "//@include NAME" in a
// text stands for the file NAME beside it, so the library files can share one
// core; its whole-line comments, blank lines and indentation are left out,
// since every visitor downloads the library and the source keeps them.  A text that does
// not fit that
// form (longer than 65,535 characters, or holding a character beyond one byte)
// fails the build rather than producing a library the program cannot write back.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Decodes UTF-8 source text into one-byte characters (Latin-1); false when a
// character has no one-byte form.
bool toSingleByte(const std::string& in, std::string& out, std::size_t& badOffset) {
    out.clear();
    for (std::size_t i = 0; i < in.size();) {
        unsigned char c = static_cast<unsigned char>(in[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < in.size() &&
                   (static_cast<unsigned char>(in[i + 1]) & 0xC0) == 0x80) {
            unsigned cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(in[i + 1]) & 0x3Fu);
            if (cp > 0xFF) {
                badOffset = i;
                return false;
            }
            out.push_back(static_cast<char>(cp));
            i += 2;
        } else {
            badOffset = i;
            return false;
        }
    }
    return true;
}

bool readFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return true;
}

// Whether a line holds only a comment or nothing at all.  The library has no
// multi-line string, so such a line is never part of one.
bool commentOrBlank(const std::string& line) {
    const std::size_t first = line.find_first_not_of(" \t\r\n");
    return first == std::string::npos || line.compare(first, 2, "//") == 0;
}

// The file's lines without those that hold only a comment or nothing, and
// without their indentation (never part of a string, as above).
std::string withoutComments(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        if (!commentOrBlank(line)) out += line.substr(line.find_first_not_of(" \t"));
        pos = end;
    }
    return out;
}

// Replaces each line "//@include NAME" (with its line end) by the file NAME
// from the folder of the including file, without its comments.
bool expandIncludes(const std::string& path, std::string& text) {
    static const std::string directive = "//@include ";
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(pos, end - pos);
        if (line.compare(0, directive.size(), directive) == 0) {
            std::string name = line.substr(directive.size());
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
            std::string part;
            if (!readFile(folder + name, part)) {
                std::cerr << "orvpack: " << path << ": cannot include " << folder + name << "\n";
                return false;
            }
            out += withoutComments(part);
        } else {
            out += line;
        }
        pos = end;
    }
    text = out;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: orvpack OUT.dat BUILDNUMBER TEXT...\n";
        return 2;
    }
    const std::string outPath = argv[1];
    const long build = std::strtol(argv[2], nullptr, 10);
    std::string data;
    for (int a = 3; a < argc; ++a) {
        std::string raw;
        if (!readFile(argv[a], raw)) {
            std::cerr << "orvpack: cannot read " << argv[a] << "\n";
            return 1;
        }
        if (!expandIncludes(argv[a], raw)) return 1;
        std::string text;
        std::size_t bad = 0;
        if (!toSingleByte(raw, text, bad)) {
            std::cerr << "orvpack: " << argv[a] << ": character beyond one byte at offset " << bad << "\n";
            return 1;
        }
        if (text.size() > 65535) {
            std::cerr << "orvpack: " << argv[a] << ": " << text.size()
                      << " characters, more than a record holds (65535)\n";
            return 1;
        }
        const auto b = static_cast<uint32_t>(build);
        const auto n = static_cast<uint16_t>(text.size());
        const char head[6] = {static_cast<char>(b & 0xFF), static_cast<char>((b >> 8) & 0xFF),
                              static_cast<char>((b >> 16) & 0xFF), static_cast<char>((b >> 24) & 0xFF),
                              static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF)};
        data.append(head, 6);
        data += text;
    }
    const std::string tmp = outPath + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(data.data(), static_cast<std::streamsize>(data.size()));
        if (!out) {
            std::cerr << "orvpack: cannot write " << tmp << "\n";
            return 1;
        }
    }
    if (std::rename(tmp.c_str(), outPath.c_str()) != 0) {
        std::cerr << "orvpack: cannot replace " << outPath << "\n";
        return 1;
    }
    return 0;
}
