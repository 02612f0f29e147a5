#include "platform/TextCuts.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace gv {

namespace {

// Cuts what goes past the limit off the text just before the caret, where an insertion ends.
class LengthLimit final : public QValidator
{
public:
    LengthLimit(int limit, QObject* parent) : QValidator(parent), limit_(limit) {}
    void setLimit(int limit) { limit_ = limit; }

    State validate(QString& input, int& pos) const override
    {
        if (limit_ <= 0)
            return Acceptable;
        const int over = characterCount(input) - limit_;
        if (over <= 0)
            return Acceptable;
        const QString head = input.left(pos);
        const int kept = characterCount(head) - over;
        if (kept < 0) {
            input = wholeCharacters(input, limit_);
            pos = static_cast<int>(input.size());
            return Acceptable;
        }
        const QString cut = wholeCharacters(head, kept);
        input = cut + input.mid(pos);
        pos = static_cast<int>(cut.size());
        return Acceptable;
    }

private:
    int limit_;
};

} // namespace

int characterCount(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!(text[i].isLowSurrogate() && i > 0 && text[i - 1].isHighSurrogate()))
            ++count;
    return count;
}

QString wholeCharacters(const QString& text, int limit)
{
    if (characterCount(text) <= limit)
        return text;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    int count = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        count += characterCount(QStringView(text).mid(end, next - end));
        if (count > limit)
            break;
        end = next;
    }
    return text.left(end);
}

QString firstCharacter(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    const qsizetype end = graphemes.toNextBoundary();
    return end > 0 ? text.left(end) : QString();
}

void limitLength(QLineEdit* box, int limit)
{
    for (QObject* child : box->children())
        if (auto* existing = dynamic_cast<LengthLimit*>(child)) {
            existing->setLimit(limit);
            // A shorter limit cuts the text already there, as the box's own limit would.
            if (limit > 0 && characterCount(box->text()) > limit)
                box->setText(wholeCharacters(box->text(), limit));
            return;
        }
    box->setValidator(new LengthLimit(limit, box));
}

} // namespace gv
