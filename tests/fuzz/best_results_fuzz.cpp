// SPDX-License-Identifier: MIT
// libFuzzer entry: any bytes as "score.scr", read as the dialog reads it and rewritten as an insertion would.
#include "store/best_results.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // The first byte picks the score's place and name; the rest is the file.
    if (size < 1)
        return 0;
    const int choice = data[0];
    std::span<const BYTE> file(data + 1, size - 1);
    const std::optional<records::Table> parsed = records::ParseTable(file);
    if (!parsed) {
        if (file.size() >= size_t(records::kTableSize))
            __builtin_trap();
        return 0;
    }
    const records::Table& table = *parsed;
    for (int k = 1; k <= records::kRecordCount; ++k) {
        const CString name = records::RowName(k, table[size_t(k - 1)]);
        // The prefix, then at most 14 characters.
        if (name.GetLength() > (k < 10 ? 5 : 6) + records::kNameReadLimit)
            __builtin_trap();
        (void)records::RowScore(table[size_t(k - 1)]);
    }
    const std::int32_t score = static_cast<std::int32_t>(choice) * 1000 - 5;
    const int place = records::FindPlace(table, score);
    if (place < 0 || place > records::kRecordCount)
        __builtin_trap();
    if (place == 0)
        return 0;
    const CString typed
        = CString::FromUtf8(std::string(reinterpret_cast<const char*>(data), std::min<size_t>(size, 20)));
    const std::vector<BYTE> out = records::InsertBytes(file, place, typed, score);
    // Same size, the bytes after the table and the records above the place untouched, a zero byte in the new name.
    if (out.size() != file.size())
        __builtin_trap();
    if (std::memcmp(out.data() + records::kTableSize, file.data() + records::kTableSize,
                    file.size() - records::kTableSize)
        != 0)
        __builtin_trap();
    if (std::memcmp(out.data(), file.data(), size_t(place - 1) * records::kRecordSize) != 0)
        __builtin_trap();
    const BYTE* name = out.data() + (place - 1) * records::kRecordSize;
    if (std::memchr(name, 0, records::kNameSize) == nullptr)
        __builtin_trap();
    const std::optional<records::Table> after = records::ParseTable(out);
    if (!after || (*after)[size_t(place - 1)].score != score)
        __builtin_trap();
    return 0;
}
