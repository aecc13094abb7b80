// The one palette every picture of the game is drawn with. The light comes from the
// top left: each material has a highlight, a light, a middle and a dark tone, and
// everything is ringed by the same near-black line colour as the font's outline.
#pragma once

#include <cstdint>

namespace grafica::colour {

using rgb = std::uint32_t;  // 0xAARRGGBB, always opaque here

inline constexpr rgb black = 0xFF000000u;
inline constexpr rgb line = 0xFF1C1426u;   // outlines; the font's outline too
inline constexpr rgb night = 0xFF120E1Cu;  // recessed wells and deep backgrounds
inline constexpr rgb dusk = 0xFF221A36u;

// Stone of the walls and the panels' frames.
inline constexpr rgb mortar = 0xFF241C36u;
inline constexpr rgb stone_dark = 0xFF3A3258u;
inline constexpr rgb stone = 0xFF554C7Eu;
inline constexpr rgb stone_light = 0xFF7570A6u;
inline constexpr rgb stone_high = 0xFF9E98CCu;

// Gold of the coins, the name and the font's ink.
inline constexpr rgb gold_deep = 0xFF6E3A12u;
inline constexpr rgb gold_dark = 0xFFA8621Au;
inline constexpr rgb gold = 0xFFE0A030u;
inline constexpr rgb gold_light = 0xFFF2C04Au;
inline constexpr rgb gold_pale = 0xFFFFE9A0u;
inline constexpr rgb shine = 0xFFFFFFF0u;

// Teal of the bases and the panels' plates.
inline constexpr rgb teal_deep = 0xFF0C2A30u;
inline constexpr rgb teal_dark = 0xFF14505Au;
inline constexpr rgb teal = 0xFF1F8A80u;
inline constexpr rgb teal_light = 0xFF3FC8A8u;
inline constexpr rgb teal_high = 0xFFA0F4D4u;

// Red of the B button and the little man's shirt.
inline constexpr rgb red_dark = 0xFF6A1828u;
inline constexpr rgb red = 0xFFB8303Cu;
inline constexpr rgb red_light = 0xFFE8604Cu;
inline constexpr rgb red_high = 0xFFFFA088u;

// Blue of the A button and the little man's trousers.
inline constexpr rgb blue_dark = 0xFF1C2A60u;
inline constexpr rgb blue = 0xFF3050B0u;
inline constexpr rgb blue_light = 0xFF5C88E4u;
inline constexpr rgb blue_high = 0xFFA8C8FFu;

// The little man's skin and hair.
inline constexpr rgb skin_dark = 0xFFB0684Cu;
inline constexpr rgb skin = 0xFFF0B088u;
inline constexpr rgb hair = 0xFF5A3420u;

}  // namespace grafica::colour
