// sscanf in the C locale, whatever the process locale is.
#pragma once

// As sscanf: the number of fields read, or EOF (-1) when the input ends before the first one.
// A null text reads nothing and answers 0.
int ScanCLocale(const char* text, const char* format, ...) __attribute__((format(scanf, 2, 3)));
