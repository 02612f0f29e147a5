#include "mainwindow/Placement.h"

#include "platform/Settings.h"

#include <cmath>
#include <stdexcept>

namespace gv {

namespace {

const QString section = QStringLiteral("Settings");

int rounded(double value)
{
    return static_cast<int>(std::nearbyint(value)); // halves to the even neighbour
}

TwipRect tenPercentInside(const TwipRect& area)
{
    const double left = area.left + (area.right - area.left) * 0.1;
    const double top = area.top + (area.bottom - area.top) * 0.1;
    const double width = std::abs(area.right - area.left) * 0.8;
    const double height = std::abs(area.bottom - area.top) * 0.8;
    return {rounded(left), rounded(top), rounded(left + width), rounded(top + height)};
}

} // namespace

TwipRect toTwips(const QRect& pixels)
{
    return {pixels.left() * twipsPerPixel, pixels.top() * twipsPerPixel,
            (pixels.left() + pixels.width()) * twipsPerPixel,
            (pixels.top() + pixels.height()) * twipsPerPixel};
}

QRect toPixels(const TwipRect& twips)
{
    return {rounded(twips.left / double(twipsPerPixel)), rounded(twips.top / double(twipsPerPixel)),
            rounded((twips.right - twips.left) / double(twipsPerPixel)),
            rounded((twips.bottom - twips.top) / double(twipsPerPixel))};
}

bool rectInsideArea(const TwipRect& rect, const TwipRect& area)
{
    constexpr int margin = 120;
    const auto within = [](int value, int low, int high) {
        return low - margin <= value && value <= high + margin;
    };
    return within(rect.left, area.left, area.right) && within(rect.top, area.top, area.bottom) &&
           within(rect.right, area.left, area.right) && within(rect.bottom, area.top, area.bottom);
}

std::optional<double> storedNumber(const Settings& settings, const QString& sectionName, const QString& key)
{
    if (!settings.contains(sectionName, key))
        return std::nullopt;
    bool ok = false;
    const double value =
        settings.text(sectionName, key).trimmed().replace(QChar(u','), QChar(u'.')).toDouble(&ok);
    if (!ok)
        throw std::invalid_argument("not a number");
    return value;
}

Placement restoreMainPlacement(const Settings& settings, const TwipRect& primaryArea,
                               const std::function<TwipRect(const TwipRect&)>& nearestArea)
{
    try {
        const TwipRect fallback = tenPercentInside(primaryArea);
        const double left =
            storedNumber(settings, section, QStringLiteral("MainLeft")).value_or(fallback.left);
        const double top = storedNumber(settings, section, QStringLiteral("MainTop")).value_or(fallback.top);
        const double width = storedNumber(settings, section, QStringLiteral("MainWidth"))
                                 .value_or(fallback.right - fallback.left);
        const double height = storedNumber(settings, section, QStringLiteral("MainHeight"))
                                  .value_or(fallback.bottom - fallback.top);
        const double state = storedNumber(settings, section, QStringLiteral("MainState")).value_or(0);
        if (state != 0 && state != 1 && state != 2)
            throw std::invalid_argument("no window state");
        if (width < 0 || height < 0)
            throw std::invalid_argument("negative size");

        Placement placement{{rounded(left), rounded(top), rounded(left + width), rounded(top + height)},
                            state == 2 ? WindowState::Maximised : WindowState::Normal};
        const TwipRect area = nearestArea(placement.bounds);
        // A maximised window fills its work area, which always counts as inside.
        if (placement.state == WindowState::Maximised || rectInsideArea(placement.bounds, area))
            return placement;
        return {tenPercentInside(area), WindowState::Normal};
    } catch (const std::invalid_argument&) {
        return {{1000, 1000, 11000, 8000}, WindowState::Normal};
    }
}

void saveMainPlacement(Settings& settings, const Placement& placement)
{
    if (placement.state != WindowState::Minimised) {
        const TwipRect& b = placement.bounds;
        settings.setValue(section, QStringLiteral("MainLeft"), QString::number(b.left));
        settings.setValue(section, QStringLiteral("MainTop"), QString::number(b.top));
        settings.setValue(section, QStringLiteral("MainWidth"), QString::number(b.right - b.left));
        settings.setValue(section, QStringLiteral("MainHeight"), QString::number(b.bottom - b.top));
    }
    settings.setValue(section, QStringLiteral("MainState"),
                      QString::number(static_cast<int>(placement.state)));
}

} // namespace gv
