#include "support/ExcelFile.h"

#include <QByteArray>
#include <QFile>

#include <cstdint>
#include <vector>

namespace gv::test {

namespace {

std::uint32_t u32(const QByteArray& b, qsizetype at)
{
    return at + 4 > b.size()
               ? 0
               : std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
                     std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
                     std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t u16(const QByteArray& b, qsizetype at)
{
    return at + 2 > b.size() ? 0 : std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

// The "Workbook" stream of the compound file: the directory and the allocation table, no mini stream
// (a workbook the suite writes is larger than its cut-off).
QByteArray workbookStream(const QByteArray& file)
{
    if (file.size() < 512 || u32(file, 0) != 0xE011CFD0u)
        return {};
    const qsizetype sectorSize = qsizetype(1) << u16(file, 0x1E);
    const auto sector = [&](std::uint32_t n) {
        return file.mid((qsizetype(n) + 1) * sectorSize, sectorSize);
    };
    std::vector<std::uint32_t> fat;
    for (std::uint32_t i = 0; i < u32(file, 0x2C) && i < 109; ++i) {
        const QByteArray s = sector(u32(file, 0x4C + 4 * i));
        for (qsizetype at = 0; at + 4 <= s.size(); at += 4)
            fat.push_back(u32(s, at));
    }
    const auto chain = [&](std::uint32_t start) {
        QByteArray data;
        for (std::uint32_t n = start; n < fat.size() && data.size() < file.size(); n = fat[n])
            data += sector(n);
        return data;
    };
    const QByteArray directory = chain(u32(file, 0x30));
    for (qsizetype at = 0; at + 128 <= directory.size(); at += 128) {
        const int nameBytes = u16(directory, at + 0x40);
        const QString name = QString::fromUtf16(reinterpret_cast<const char16_t*>(directory.constData() + at),
                                                std::max(0, nameBytes / 2 - 1));
        if (directory[at + 0x42] == 2 && name == u"Workbook") {
            const std::uint32_t size = u32(directory, at + 0x78);
            if (size < u32(file, 0x38))
                return {};
            return chain(u32(directory, at + 0x74)).left(size);
        }
    }
    return {};
}

} // namespace

std::map<int, double> xlsColumnWidths(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stream = workbookStream(file.readAll());
    constexpr std::uint16_t bof = 0x0809, eof = 0x000A, colinfo = 0x007D, worksheet = 0x0010;
    std::map<int, double> widths;
    bool inSheet = false;
    for (qsizetype at = 0; at + 4 <= stream.size();) {
        const std::uint16_t id = u16(stream, at);
        const std::uint16_t length = u16(stream, at + 2);
        const qsizetype data = at + 4;
        if (id == bof)
            inSheet = u16(stream, data + 2) == worksheet;
        else if (id == eof && inSheet)
            break;
        else if (id == colinfo && inSheet)
            for (int c = u16(stream, data); c <= u16(stream, data + 2); ++c)
                widths[c] = u16(stream, data + 4) / 256.0;
        at = data + length;
    }
    return widths;
}

} // namespace gv::test
