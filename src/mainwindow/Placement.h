#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace gv {

class Settings;

// Window coordinates are stored in twips, 15 to a pixel.
constexpr int twipsPerPixel = 15;

struct TwipRect
{
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const TwipRect&) const = default;
};

TwipRect toTwips(const QRect& pixels);
QRect toPixels(const TwipRect& twips);

// Inside with a margin of 120 twips on every side, bounds included.
bool rectInsideArea(const TwipRect& rect, const TwipRect& area);

enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

struct Placement
{
    TwipRect bounds;
    WindowState state = WindowState::Normal;
    bool operator==(const Placement&) const = default;
};

// The main window's placement from its saved settings: never minimised, never off the work area
// of the monitor nearest to it. `nearestArea` answers that monitor's work area for a rectangle.
Placement restoreMainPlacement(const Settings& settings, const TwipRect& primaryArea,
                               const std::function<TwipRect(const TwipRect&)>& nearestArea);
void saveMainPlacement(Settings& settings, const Placement& placement);

// Reads a stored number; nullopt when absent; throws std::invalid_argument when not a number.
std::optional<double> storedNumber(const Settings& settings, const QString& section, const QString& key);

} // namespace gv
