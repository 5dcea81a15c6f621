// SPDX-License-Identifier: MIT
// The best-results table "score.scr": ten records of a 15-byte name and a 32-bit score, and the insertion.
#pragma once

#include "platform/base/cstring.h"
#include "platform/base/types.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace records {

constexpr int kRecordCount = 10;
constexpr int kNameSize = 15;
constexpr int kRecordSize = 19;
constexpr int kTableSize = kRecordCount * kRecordSize;  // 190
// A name field without a zero byte is read this far, so a row's text stays within its 20 characters.
constexpr int kNameReadLimit = 14;

using NameField = std::array<BYTE, kNameSize>;

struct Record {
    NameField name {};
    std::int32_t score = 0;
};

using Table = std::array<Record, kRecordCount>;

// The ten records of a file's bytes, or nothing when the file is too short to hold them.
[[nodiscard]] std::optional<Table> ParseTable(std::span<const BYTE> bytes);

// The place (1 to 10) that `score` earns: the first record whose score it strictly beats; 0 for none.
int FindPlace(const Table& table, std::int32_t score);

// A name field as it is written: the low byte of each code unit, then zero bytes. A name longer than the field
// allows is cut so that the field always keeps a zero byte.
NameField EncodeName(const CString& name);

// The text of a name field: the bytes before the first zero byte (at most 14) through Windows-1251.
CString DecodeName(std::span<const BYTE, kNameSize> field);

// One byte of Windows-1251 as UTF-16.
char16_t Cp1251ToUtf16(BYTE byte);
// The byte a name's character is stored as: its Windows-1251 byte, else the code's low byte.
BYTE Utf16ToCp1251(char16_t unit);

// The file's new bytes after the record (name, score) enters at `place`: record `place` rewritten, the records
// below moved down one place (each rewritten with its name up to its first zero byte), the old tenth dropped.
// The records above, and any bytes after the table, are the old file's bytes. `file` must hold a whole table.
std::vector<BYTE> InsertBytes(std::span<const BYTE> file, int place, const CString& name, std::int32_t score);

// The texts of row k (1 to 10) in the best-results dialog.
CString RowName(int k, const Record& record);
CString RowScore(const Record& record);

}
