// SPDX-License-Identifier: MIT
// The best-results table: parsing, the place search, the insertion's resulting bytes, and names through Windows-1251.
#include "store/best_results.h"

#include "platform/base/cp1251.h"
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

// A character of Windows-1251 as its byte, which Cp1251ToUtf16 turns back into the same character; any other code
// keeps its low byte, as the device's conversion stored it.
BYTE Utf16ToCp1251(char16_t unit)
{
    return platform::Utf16ToCp1251(unit).value_or(static_cast<BYTE>(unit & 0xFF));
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
    return platform::Cp1251ToUtf16(byte);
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
