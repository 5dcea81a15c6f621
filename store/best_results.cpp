// SPDX-License-Identifier: MIT
// The best-results table: parsing, the place search, the insertion's resulting bytes, and names through Windows-1251.
#include "store/best_results.h"

#include "platform/base/little_endian.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace records {
namespace {

// A kept record's name as it is written again: its bytes up to the first zero byte, then zero bytes.
NameField Normalised(const NameField& name)
{
    NameField out {};
    for (int i = 0; i < kNameSize && name[size_t(i)] != 0; ++i)
        out[size_t(i)] = name[size_t(i)];
    return out;
}

void PutRecord(std::span<BYTE> file, int k, const NameField& name, std::int32_t score)
{
    const size_t at = size_t(k) * kRecordSize;
    std::memcpy(&file[at], name.data(), kNameSize);
    platform::PutLe32(file, at + kNameSize, static_cast<std::uint32_t>(score));
}

// Windows-1251 from 0x80 to 0xFF. 0x98 is unassigned and passes through as its own code, as the system
// conversion does.
constexpr char16_t kHighHalf[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437, 0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

}

std::optional<Table> ParseTable(std::span<const BYTE> bytes)
{
    if (bytes.size() < size_t(kTableSize))
        return std::nullopt;
    Table out;
    for (int k = 0; k < kRecordCount; ++k) {
        const size_t at = size_t(k) * kRecordSize;
        std::memcpy(out[size_t(k)].name.data(), &bytes[at], kNameSize);
        out[size_t(k)].score = platform::LeS32(bytes, at + kNameSize);
    }
    return out;
}

int FindPlace(const Table& table, std::int32_t score)
{
    for (int k = 0; k < kRecordCount; ++k) {
        if (score > table[size_t(k)].score)
            return k + 1;
    }
    return 0;
}

// A Russian letter as its Windows-1251 byte, which Cp1251ToUtf16 turns back into the same letter; any other code
// keeps its low byte.
BYTE Utf16ToCp1251(char16_t unit)
{
    if (unit >= 0x0410 && unit <= 0x044F)
        return static_cast<BYTE>(0xC0 + (unit - 0x0410));
    if (unit == 0x0401)
        return 0xA8;
    if (unit == 0x0451)
        return 0xB8;
    return static_cast<BYTE>(unit & 0xFF);
}

NameField EncodeName(const CString& name)
{
    NameField field {};
    const int length = std::min(name.GetLength(), kNameSize - 1);
    for (int i = 0; i < length; ++i)
        field[size_t(i)] = Utf16ToCp1251(name[i]);
    return field;
}

char16_t Cp1251ToUtf16(BYTE byte)
{
    return byte < 0x80 ? char16_t(byte) : kHighHalf[byte - 0x80];
}

CString DecodeName(std::span<const BYTE, kNameSize> field)
{
    std::u16string text;
    for (int i = 0; i < kNameReadLimit && field[size_t(i)] != 0; ++i)
        text += Cp1251ToUtf16(field[size_t(i)]);
    return CString(std::move(text));
}

std::vector<BYTE> InsertBytes(std::span<const BYTE> file, int place, const CString& name, std::int32_t score)
{
    assert(file.size() >= size_t(kTableSize));
    assert(place >= 1 && place <= kRecordCount);
    std::vector<BYTE> out(file.begin(), file.end());
    const std::optional<Table> old = ParseTable(file);
    if (!old)
        return out;

    PutRecord(out, place - 1, EncodeName(name), score);
    // Each record below takes the one that stood above it; the old tenth falls out.
    for (int j = place + 1; j <= kRecordCount; ++j) {
        const Record& kept = (*old)[size_t(j - 2)];
        PutRecord(out, j - 1, Normalised(kept.name), kept.score);
    }
    return out;
}

CString RowName(int k, const Record& record)
{
    return IntToString(k) + u".   " + DecodeName(record.name);
}

CString RowScore(const Record& record)
{
    return IntToString(record.score);
}

}
