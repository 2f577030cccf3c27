// sscanf in the C locale, whatever the process locale is.
#pragma once

// As sscanf: the number of fields read, or EOF (-1) when the input ends before the first one.
// A null text reads nothing and answers 0.
int ScanCLocale(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));

// An integer read as "%d" reads it (white space, an optional sign, decimal digits), but defined for every text:
// false when no digit follows, or when the number lies outside the int range, which sscanf leaves undefined.
// *end, when given, gets the first character after the digits, or the text itself when there are none.
bool ScanDecimalInt(const char* text, int* number, const char** end = nullptr);
