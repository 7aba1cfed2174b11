// The three built-in colour schemes.

#include "display/color_schemes.h"

namespace vendaro {

namespace {
//                                        exhale    inhale    prepress  relax     backgr    font      axes
constexpr ColorSlots kGentle{0xF0D5BA, 0xAAD2AA, 0xB6C4E9, 0x96C8FA, 0xFAFAFF, 0x000000, 0xC0C0C0};
constexpr ColorSlots kDream{0xA6815E, 0xCCCCCC, 0xB2AFED, 0xC59696, 0xFFFFFF, 0x000000, 0xC0C0C0};
constexpr ColorSlots kStandard{0xFF7D7D, 0x78C878, 0x7D7DFF, 0x800080, 0xFFFFFF, 0x000000, 0xC0C0C0};
}  // namespace

const ColorSlots& BuiltInScheme(int scheme) {
    switch (scheme) {
        case kGentleScheme: return kGentle;
        case kDreamScheme: return kDream;
        default: return kStandard;
    }
}

}  // namespace vendaro
