#pragma once
// Virtual-key codes the windows' key handlers understand; the Qt layer turns
// Qt's keys into these (app/qt/key_codes.h).

namespace vendaro {

namespace vk {
inline constexpr int kReturn = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPrior = 33;  // Page Up
inline constexpr int kNext = 34;   // Page Down
inline constexpr int kNumpad3 = 99;
inline constexpr int kNumpad9 = 105;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kOemPlus = 187;
inline constexpr int kOemMinus = 189;
}  // namespace vk

}  // namespace vendaro
