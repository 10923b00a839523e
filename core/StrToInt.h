// Conversion of texts read from saved boards into integers.
//
// A text converts when it holds, in this order: any number of leading blanks (spaces),
// an optional "+" or "-", and then either decimal digits "0".."9" or a hexadecimal
// number, which is "$", "x", "X", "0x" or "0X" followed by the digits "0".."9",
// "a".."f", "A".."F". Nothing may follow the digits (so a trailing blank fails), and
// there must be at least one digit. The value, sign applied, must lie in the signed
// 32-bit range -2147483648..2147483647; hexadecimal digits count as a magnitude too,
// so "$FFFFFFFF" is out of range and "-$80000000" is the lowest value.
//
// A single character therefore converts exactly when it is "0".."9", and the empty
// text never converts.
#pragma once

#include <string_view>

// The value of `text`; throws EConvertError carrying `text` when it does not convert.
int StrToInt(std::string_view text);
