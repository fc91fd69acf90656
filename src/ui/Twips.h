// Window geometry in twips (1/1440 inch), the unit the stored window position, the splitter and
// the splitter handle's mouse reports are kept in: 15 twips per pixel. Here, not in the main
// window, so that every room of ui/ can convert without including it.
#pragma once

inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

// Toward zero; a size that must stay at least one pixel rounds up where it is read.
constexpr int Pixels(float twips)
{
    return static_cast<int>(twips / kTwipsPerPixel);
}
