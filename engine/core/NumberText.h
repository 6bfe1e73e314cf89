#pragma once

// Culture-invariant number text, as the game writes it in save files and read-outs.
// The decimal point is always '.', the group separator ',' and nothing depends on the locale.

#include <string>
#include <string_view>

namespace engine {

/// A float rounded (half away from zero) to 7 significant digits, trailing zeros dropped:
/// plain when the leading digit's decimal exponent E satisfies -5 < E < 7, else like "1.5E+07".
/// Zero (either sign) is "0"; NaN is "NaN"; infinities are "Infinity" and "-Infinity".
std::string FloatText(float v);
/// An int in decimal, e.g. "-42".
std::string IntText(int v);
/// "True" or "False".
std::string BoolText(bool v);
/// v with exactly `decimals` digits after the point (none and no point for 0), rounded half away
/// from zero after taking v to 15 significant digits; a result of zero carries no sign.
std::string FixedText(double v, int decimals);

/// Parses a float: white space, sign, digits with ',' groups in the integer part, '.', exponent.
/// Returns false and sets `out` to 0 for anything else, including values too large for a float.
bool TryReadFloat(std::string_view text, float& out);
/// The float in `text`, or 0 when it does not read as one.
float ReadFloat(std::string_view text);
/// Parses an int: white space, an optional sign and decimal digits; false and 0 otherwise or on overflow.
bool TryReadInt(std::string_view text, int& out);
/// The int in `text`, or 0 when it does not read as one.
int ReadInt(std::string_view text);
/// A double as a float: false and 0 when it is not finite or beyond float range; values too small
/// for a float give 0. Every number read from content, scripts and preferences passes here.
bool TryFloatFromDouble(double v, float& out);
/// A whole number within int range: false and 0 for anything else (fractions, huge values, NaN).
bool TryIntFromDouble(double v, int& out);
/// A 64-bit integer within int range: false and 0 otherwise.
bool TryIntFromLong(long long v, int& out);
/// Parses "True"/"False" in any letter case with surrounding white space; false and false otherwise.
bool TryReadBool(std::string_view text, bool& out);
/// The bool in `text`, or false when it does not read as one.
bool ReadBool(std::string_view text);

}  // namespace engine
