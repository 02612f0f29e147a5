#include "support/SheetReader.h"

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace gv::test {

std::vector<ReadCell> readSheetElsewhere(const QString& path)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(GV_TEST_SUPPORT_DIR "/read_sheet.py"), path});
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "the sheet reader failed on " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return {};
    }
    std::vector<ReadCell> cells;
    for (const QString& line : QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n')) {
        const QStringList parts = line.split(u'\t');
        if (parts.size() < 6)
            continue;
        cells.push_back({parts[0].toInt(), parts[1].toInt(), parts[2], parts[3] == u"1", parts[4].toDouble(),
                         parts.mid(5).join(u'\t')});
    }
    return cells;
}

} // namespace gv::test
