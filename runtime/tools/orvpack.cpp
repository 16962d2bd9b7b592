// Packs the browser-side menu library texts into the library data file.
// Each record: 32-bit little-endian build number, 16-bit little-endian length,
// then the text with one byte per character.  A text that does not fit that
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
        std::ifstream in(argv[a], std::ios::binary);
        if (!in) {
            std::cerr << "orvpack: cannot read " << argv[a] << "\n";
            return 1;
        }
        std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
