// Pixel operations over 8-bit four-channel rows (row step = width x 4).
#pragma once

#include "platform/WinTypes.h"

// For every pixel (c0, c1, c2, a): c2' = (c0 x a + 1) >> 8, c1' = (c1 x a + 1) >> 8,
// c0' = (c2 x a + 1) >> 8, a unchanged: the colour channels are multiplied by alpha while the first
// and third change places.
void PremultiplyAlpha(int rows, BYTE* pixels, int width);

// Reverses the order of the four channels of every pixel in place.
void ReverseChannelOrder4(BYTE* pixels, int width, int height);
