#pragma once

// Colours are 24-bit values with red in the low byte and blue in the high byte (&HFF is red,
// &HFF0000 blue), as the program stores and compares them.

namespace zelkor::forms {

using Color = long;

constexpr Color RGB(int r, int g, int b) {
    return (static_cast<long>(b & 0xFF) << 16) | ((g & 0xFF) << 8) | (r & 0xFF);
}
constexpr int redOf(Color c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int greenOf(Color c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blueOf(Color c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// The fixed 16-colour palette: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 yellow,
// 7 white (light grey), 8 grey, 9 light blue, 10 light green, 11 light cyan, 12 light red,
// 13 light magenta, 14 light yellow, 15 bright white. Other indices are taken modulo 16.
Color QBColor(int index);

constexpr Color vbBlack = 0x000000;
constexpr Color vbWhite = 0xFFFFFF;
constexpr Color vbRed = 0x0000FF;
constexpr Color vbGreen = 0x00FF00;
constexpr Color vbBlue = 0xFF0000;
constexpr Color vbYellow = 0x00FFFF;
constexpr Color vbMagenta = 0xFF00FF;
constexpr Color vbCyan = 0xFFFF00;

// The light shades that grade results and mark states on the windows.
constexpr Color lightRed = 0x8080FF;
constexpr Color orange = 0x80C0FF;
constexpr Color paleOrange = 0xC0E0FF;
constexpr Color paleCyan = 0xFFFFC0;
constexpr Color lightBlue = 0xFF8080;
constexpr Color lightGrey = 0xE0E0E0;
constexpr Color grey = 0x808080;

// The face colour of windows, buttons and labels, and the colour of window text.
constexpr Color buttonFace = 0xF0F0F0;
constexpr Color windowBackground = 0xFFFFFF;
constexpr Color windowText = 0x000000;

}  // namespace zelkor::forms
