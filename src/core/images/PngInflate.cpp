// The PNG reader's DEFLATE decoder (RFC 1951).  The zlib header is dropped by
// the callers and the Adler-32 trailer is never looked at.
#include "images/LoadPNG.h"

#include "base/APIsConstants.h"
#include "base/Constants.h"

#include <algorithm>

namespace {
// Length symbols 257..285 (symbols 286 and 287 have no length).
const int LengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
// Number of extra bits to read after each length symbol and add to its base. Symbol 266 is index
// 9: base 13 plus one bit gives 13 or 14.
const int LengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Distance codes 0..29, and 30 and 31 that reach back to 64 KB.
const int DistanceBase[32] = {1,    2,    3,    4,    5,    7,     9,     13,    17,    25,    33,
                              49,   65,   97,   129,  193,  257,   385,   513,   769,   1025,  1537,
                              2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
// Code 6 has base 9 and two extra bits, so it covers distances 9 to 12. All 32 entries are needed
// because the fixed distance table can yield every code from 0 to 31.
const int DistanceExtra[32] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,  6,
                               7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14, 14};
// The order in which a dynamic block sends the lengths of its code length codes. Lengths that are
// not sent stay 0, which means the symbol is unused.
const int CodeLengthOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
constexpr int MaxCodeLength = 15;
} // namespace

// The input is read straight from the buffer's own memory, so the buffer is replaced only after
// InflateData has returned its separate output. If a decoding fault is thrown, the buffer keeps
// its old contents.
int LoadPNG::Inflate(QByteArray& buffer, qint64 expectedSize) {
    int status = 0;
    const ByteBuffer out = InflateData(reinterpret_cast<const quint8*>(buffer.constData()), buffer.size(),
                                       expectedSize, true, status);
    buffer = QByteArray(reinterpret_cast<const char*>(out.data()), qsizetype(out.size()));
    return status;
}

// Resets the decoder's working state, which lives in members and may be left half used when an
// earlier run ended in a fault. The fixed tables are kept, since they are the same for all data.
// The data are not copied and must outlive the run.
void LoadPNG::InitInflate(const quint8* data, qint64 size, qint64 expectedSize) {
    in_ = data;
    inSize_ = size;
    inPos_ = 0;
    bitBuffer_ = 0;
    bitCount_ = 0;
    // Bytes 0 .. expected size + 100.  The buffer grows with what the data
    // really decode to, so a header that promises a huge image costs nothing
    // until the data deliver it.
    outLimit_ = std::max<qint64>(expectedSize, 0) + 101;
    out_.clear();
    // Reserves four times the input, at least 64 KB, but no more than the limit: 10000 bytes in
    // with 1000000 expected reserves 65536.
    out_.reserve(size_t(std::min(outLimit_, std::max<qint64>(size * 4, 1 << 16))));
    literalTable_ = distanceTable_ = nullptr;
}

// Decodes block after block into out_ until a block marked last has been handled, the output is
// full or a stored block or block type is bad. Bad stored blocks and unknown block types are
// reported through status and keep the bytes so far; faults inside compressed blocks are thrown,
// and the output is then not returned.
ByteBuffer LoadPNG::InflateData(const quint8* data, qint64 size, qint64 expectedSize, bool reportTreeFailure,
                                int& status) {
    InitInflate(data, size, expectedSize);
    status = 0;
    bool last = false;
    while (!last) {
        last = GetBits(1) == 1;
        const int type = GetBits(2);
        if (type == 0) {
            // Whole bytes still in the bit buffer go back to the input; the
            // partial byte is dropped.
            while (bitCount_ >= 8) {
                // DecodeSymbol reads ahead, so whole unread bytes can be waiting here. With 18
                // bits held, two bytes go back and the remaining 2 bits are padding before the
                // byte-aligned length fields.
                --inPos_;
                bitCount_ -= 8;
            }
            bitBuffer_ = 0;
            bitCount_ = 0;
            if (inPos_ + 4 > inSize_) {
                status = -1;
                break;
            }
            const int len = in_[inPos_] | (in_[inPos_ + 1] << 8);
            const int nlen = in_[inPos_ + 2] | (in_[inPos_ + 3] << 8);
            inPos_ += 4;
            // The second field is the complement of the first: a length of 0x0005 goes with
            // 0xFFFA. A mismatch is recorded and the block is still copied; a later -1 replaces
            // the -2.
            if (len != (~nlen & 0xFFFF)) status = -2;
            // Checked before the insert, so a block that does not fit adds nothing at all.
            if (inPos_ + len > inSize_ || qint64(out_.size()) + len > outLimit_) {
                status = -1;
                break;
            }
            out_.insert(out_.end(), in_ + inPos_, in_ + inPos_ + len);
            inPos_ += len;
        } else if (type == 1 || type == 2) {
            if (!(type == 1 ? BuildFixedTrees() : BuildDynamicTrees())) {
                // The message is only for callers that ask for it; the fault is thrown either way.
                if (reportTreeFailure)
                    ShowMessageBox(QStringLiteral("Error in tree creation (Static)"), vbOKOnly, Constants::AppTitle());
                PngDecodingFault("a Huffman code of the compressed data cannot be built");
            }
            if (InflateCodes()) break; // the output is full: the data end here
        } else {
            status = -1;
            break;
        }
    }
    ByteBuffer out;
    // Hands the output over without copying and leaves out_ empty for the next run.
    out.swap(out_);
    in_ = nullptr;
    literalTable_ = distanceTable_ = nullptr;
    return out;
}

// Looks ahead without consuming. New bytes go in above the bits already held, so the next bit of
// the stream is always the lowest one in bitBuffer_.
void LoadPNG::NeedBits(int n) {
    // At the end of the input the missing bits read as zeros; DropBits
    // refuses to use them.
    while (bitCount_ < n && inPos_ < inSize_) {
        bitBuffer_ |= quint64(in_[inPos_++]) << bitCount_;
        bitCount_ += 8;
    }
}

void LoadPNG::DropBits(int n) {
    if (n > bitCount_) PngDecodingFault("the compressed data end inside a block");
    bitBuffer_ >>= n;
    bitCount_ -= n;
}

// Unlike NeedBits, this needs all n bits to be there and throws otherwise. With n = 0 it reads
// nothing and returns 0, which the length and distance codes without extra bits rely on.
int LoadPNG::GetBits(int n) {
    while (bitCount_ < n) {
        if (inPos_ >= inSize_) PngDecodingFault("the compressed data end too early");
        bitBuffer_ |= quint64(in_[inPos_++]) << bitCount_;
        bitCount_ += 8;
    }
    const int value = int(bitBuffer_ & ((quint64(1) << n) - 1));
    DropBits(n);
    return value;
}

// Huffman codes are sent highest bit first but the buffer hands out the lowest bit first, so table
// indexes are mirrored codes: 6 (110) of length 3 becomes 3 (011).
int LoadPNG::ReverseBits(int code, int length) {
    int out = 0;
    for (int i = 0; i < length; ++i, code >>= 1) out = (out << 1) | (code & 1);
    return out;
}

// Assigns canonical codes from the code lengths and stores each at its mirrored bit pattern.
// Lengths 1, 2, 2 give the codes 0, 10 and 11, stored at indexes 0, 1 and 3; index 2 stays empty.
// No length may exceed MaxCodeLength, which sizes the counters. An over-subscribed set returns
// before the table is touched.
int LoadPNG::BuildHuffmanTable(const quint8* lengths, int count, HuffmanTable& table) {
    int perLength[MaxCodeLength + 1] = {};
    int shortest = 0, longest = 0;
    for (int i = 0; i < count; ++i) {
        const int l = lengths[i];
        ++perLength[l];
        if (l == 0) continue;
        longest = std::max(longest, l);
        shortest = shortest == 0 ? l : std::min(shortest, l);
    }
    // 0: a complete code; above 0: codes left unused; below 0: over-subscribed.
    int left = 1;
    // Each extra bit doubles the free patterns and the codes of that length use some up. Lengths
    // 1, 2, 2 leave 1, then 0; three codes of length 1 give -1.
    for (int len = 1; len <= longest; ++len) {
        left = 2 * left - perLength[len];
        if (left < 0) return left;
    }
    table.Shortest = shortest;
    table.Longest = longest;
    table.Lengths.assign(size_t(1) << longest, 0);
    table.Symbols.assign(size_t(1) << longest, 0);
    int next[MaxCodeLength + 2] = {};
    // Unused symbols were counted under length 0 and must not shift the first code.
    perLength[0] = 0;
    for (int len = 1, code = 0; len <= longest; ++len) {
        code = (code + perLength[len - 1]) << 1;
        next[len] = code;
    }
    for (int n = 0; n < count; ++n) {
        const int l = lengths[n];
        if (l == 0) continue;
        const int index = ReverseBits(next[l]++, l);
        table.Lengths[size_t(index)] = quint8(l);
        table.Symbols[size_t(index)] = quint16(n);
    }
    return left;
}

// Built on first use and then kept for later blocks and files. The 288 literal lengths include
// symbols 286 and 287 because the code is complete only with them; InflateCodes refuses them when
// they turn up.
bool LoadPNG::BuildFixedTrees() {
    if (!fixedBuilt_) {
        quint8 lengths[288];
        std::fill(lengths, lengths + 144, 8);
        std::fill(lengths + 144, lengths + 256, 9);
        std::fill(lengths + 256, lengths + 280, 7);
        std::fill(lengths + 280, lengths + 288, 8);
        if (BuildHuffmanTable(lengths, 288, fixedLiteralTable_) != 0) return false;
        std::fill(lengths, lengths + 32, 5);
        if (BuildHuffmanTable(lengths, 32, fixedDistanceTable_) != 0) return false;
        fixedBuilt_ = true;
    }
    literalTable_ = &fixedLiteralTable_;
    distanceTable_ = &fixedDistanceTable_;
    return true;
}

// Reads a block's own codes in two stages: a small code for the code lengths, then with it the
// lengths of both tables. The tables are members because the pointers set at the end are used
// after this returns; the next dynamic block overwrites them.
bool LoadPNG::BuildDynamicTrees() {
    const int literals = 257 + GetBits(5);
    const int distances = 1 + GetBits(5);
    const int codeLengthCodes = 4 + GetBits(4);
    quint8 codeLengthLengths[19] = {};
    for (int i = 0; i < codeLengthCodes; ++i) codeLengthLengths[CodeLengthOrder[i]] = quint8(GetBits(3));
    HuffmanTable codeLengthTable;
    if (BuildHuffmanTable(codeLengthLengths, 19, codeLengthTable) != 0) return false;

    // Large enough for the highest counts the header can express, 257 + 31 literals and 1 + 31
    // distances.
    quint8 lengths[288 + 32] = {};
    const int total = literals + distances;
    // Literal and distance lengths form one run, so a repeat may cross from the first list into
    // the second; only the end of both is a limit.
    for (int n = 0; n < total;) {
        const int symbol = DecodeSymbol(codeLengthTable);
        if (symbol < 16) {
            lengths[n++] = quint8(symbol);
            continue;
        }
        int repeat;
        quint8 value = 0;
        if (symbol == 16) {
            // Symbol 16 repeats the previous length, and at the start there is none.
            if (n == 0) return false;
            value = lengths[n - 1];
            repeat = 3 + GetBits(2);
        } else if (symbol == 17) {
            repeat = 3 + GetBits(3);
        } else {
            repeat = 11 + GetBits(7);
        }
        if (n + repeat > total) return false;
        std::fill(lengths + n, lengths + n + repeat, value);
        n += repeat;
    }
    if (BuildHuffmanTable(lengths, literals, dynamicLiteralTable_) != 0) return false;
    const int status = BuildHuffmanTable(lengths + literals, distances, dynamicDistanceTable_);
    // One distance code of one bit is a valid code (its other pattern unused);
    // every other incomplete code is refused.
    const bool singleDistanceCode = status == 1 && dynamicDistanceTable_.Longest == 1;
    if (status != 0 && !singleDistanceCode) return false;
    literalTable_ = &dynamicLiteralTable_;
    distanceTable_ = &dynamicDistanceTable_;
    return true;
}

// Tries each length from the shortest up, as a code is stored once, under its own length. An entry
// counts only if its stored length equals the length tried; otherwise the low bits merely match
// part of a longer code. An empty table has Longest 0, skips the loop and ends in the fault.
int LoadPNG::DecodeSymbol(const HuffmanTable& table) {
    NeedBits(table.Longest);
    for (int len = table.Shortest; len >= 1 && len <= table.Longest; ++len) {
        const size_t index = size_t(bitBuffer_ & ((quint64(1) << len) - 1));
        if (table.Lengths[index] == len) {
            DropBits(len);
            return table.Symbols[index];
        }
    }
    PngDecodingFault("the compressed data hold an unknown code");
}

// Returns false at the end-of-block symbol, so that the caller goes on to the next block, and true
// when a copy has filled the output and decoding should stop.
bool LoadPNG::InflateCodes() {
    for (;;) {
        const int symbol = DecodeSymbol(*literalTable_);
        if (symbol < 256) {
            if (qint64(out_.size()) >= outLimit_) PngDecodingFault("the data decode to more bytes than the image holds");
            out_.push_back(quint8(symbol));
        } else if (symbol == 256) {
            return false;
        } else {
            const int i = symbol - 257;
            if (i >= 29) PngDecodingFault("the compressed data hold an invalid length code");
            const int length = LengthBase[i] + GetBits(LengthExtra[i]);
            const int code = DecodeSymbol(*distanceTable_);
            const qint64 distance = DistanceBase[code] + GetBits(DistanceExtra[code]);
            // Also keeps the index of the copy below from running under zero.
            if (distance > qint64(out_.size())) PngDecodingFault("a back reference reaches before the data");
            // Copied byte by byte because source and target may overlap: distance 1 and length 5
            // repeat the last byte five times, reading bytes this loop has just written.
            for (int k = 0; k < length; ++k) {
                if (qint64(out_.size()) >= outLimit_) {
                    // A copy that reaches the end of the output ends the data,
                    // the last byte dropped.
                    out_.resize(size_t(outLimit_ - 1));
                    return true;
                }
                out_.push_back(out_[out_.size() - size_t(distance)]);
            }
        }
    }
}
