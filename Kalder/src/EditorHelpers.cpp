// What the repository editors share: their message boxes, the name cell editor and the tables
// that turn core answers into messages.

#include "EditorHelpers.h"

#include "stringConstants.h"

#include <QApplication>
#include <QCoreApplication>
#include <QItemDelegate>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>

using namespace QOrvaneNamespace;

namespace {

// Read again for each message, so a change of the application name shows in the next box.
QString messageTitle() { return QStringLiteral("%1").arg(QApplication::applicationName()); }

} // namespace

void showCriticalMessage(const QString& text)
{
    QMessageBox::critical(nullptr, messageTitle(), text, QMessageBox::Ok);
}

void showWarningMessage(const QString& text)
{
    QMessageBox::warning(nullptr, messageTitle(), text, QMessageBox::Ok);
}

// True needs an explicit Yes. No is the default button, so pressing Enter at once declines.
bool askWarningQuestion(const QString& text)
{
    return QMessageBox::warning(nullptr, messageTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                QMessageBox::No) == QMessageBox::Yes;
}

void showCopyNameTooLongMessage(const std::string& source)
{
    // The text is rich text, so a name such as a<b must be escaped or its end would be read as a
    // tag. Shortening comes before escaping, so that no entity is cut in half.
    showCriticalMessage(QCoreApplication::translate("EditorHelpers",
                                                    "<html>No copy of <b>%1</b> was made: its name followed by "
                                                    "\"_Clone\" and a number would be longer than the %2 bytes a "
                                                    "name may have.</html>")
                            .arg(shortenedForDisplay(fromStdString(source)).toHtmlEscaped())
                            .arg(OrvaneNamespace::csMaxNameLength));
}

QWidget* createNameEditor(const QItemDelegate* delegate, QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index, const QRegExp& pattern)
{
    // The qualified call bypasses the delegate's own createEditor; a virtual call would recurse
    // endlessly when that override is the caller.
    QWidget* editor = delegate->QItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // Qt picks the editor by the cell's value type, and a number gets a spin box. Such an editor
    // is deleted, and null means that no editor opens.
    if (!line) {
        delete editor;
        return nullptr;
    }
    line->setValidator(new QRegExpValidator(pattern, line));
    line->setFocus();
    delegate->updateEditorGeometry(line, option, index);
    return line;
}

std::string nameFromEditor(const QLineEdit* editor)
{
    // Outer blanks go and inner runs become one space: "  a   b " gives "a b". A null editor and a
    // blank text both give "".
    return editor ? toUtf8StdString(editor->text().simplified()) : std::string();
}

const STCodeMessage* findCodeMessage(const STCodeMessage* table, std::size_t count, int code)
{
    // The first matching row wins, and a count of 0 gives null without touching the table.
    for (std::size_t i = 0; i < count; ++i)
        if (int(table[i].Code) == code)
            return &table[i];
    return nullptr;
}

QString codeMessage(const char* context, const STCodeMessage* row)
{
    return row && row->Text ? QCoreApplication::translate(context, row->Text) : QString();
}

bool showCodeMessage(const char* context, const STCodeMessage* row)
{
    // False tells the caller that nothing was shown, whether the row is null, as findCodeMessage
    // returns for an unknown code, or has no text.
    const QString text = codeMessage(context, row);
    if (text.isEmpty())
        return false;
    showCriticalMessage(text);
    return true;
}
