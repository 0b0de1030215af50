#ifndef KALDER_EDITORHELPERS_H
#define KALDER_EDITORHELPERS_H

#include "ErrorWarning.h"

#include <QRegExp>
#include <QString>
#include <cstddef>
#include <string>

class QItemDelegate;
class QLineEdit;
class QModelIndex;
class QStyleOptionViewItem;
class QWidget;

// The boxes of the repository editors: no parent, the program's name as title, Ok only.
void showCriticalMessage(const QString& text);
void showWarningMessage(const QString& text);
// A warning box with Yes and No, No the default; whether Yes was chosen.
bool askWarningQuestion(const QString& text);
// The critical box for a copy that was not made because its name, `source` followed by "_Clone"
// and a number, would be longer than a name may have.
void showCopyNameTooLongMessage(const std::string& source);

// The toolkit's line edit for a name cell, with a validator of the pattern, the keyboard focus
// and its place from the delegate; null when the cell's editor would be no line edit.
QWidget* createNameEditor(const QItemDelegate* delegate, QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index, const QRegExp& pattern);
// The name typed into a name editor: white space trimmed and inner runs made one blank, UTF-8.
std::string nameFromEditor(const QLineEdit* editor);

// One row of a table that turns a core answer into what the editor tells the user. Text is
// marked with QT_TRANSLATE_NOOP in the context the table is read with; Args is the table's own
// note of which names fill the text, for tables whose rows differ in that.
struct STCodeMessage {
    OrvaneNamespace::EnErrorWarning Code;
    const char* Text;
    int Args = 0;
};

// The row of `code`, null when the table has none.
const STCodeMessage* findCodeMessage(const STCodeMessage* table, std::size_t count, int code);
template <std::size_t N> const STCodeMessage* findCodeMessage(const STCodeMessage (&table)[N], int code)
{
    return findCodeMessage(table, N, code);
}

// The text of `code` translated in `context`, still to be filled; empty when the table has none.
QString codeMessage(const char* context, const STCodeMessage* row);
template <std::size_t N> QString codeMessage(const char* context, const STCodeMessage (&table)[N], int code)
{
    return codeMessage(context, findCodeMessage(table, N, code));
}

// The critical box with the text of `code`, when the table has one; whether it was shown.
bool showCodeMessage(const char* context, const STCodeMessage* row);
template <std::size_t N> bool showCodeMessage(const char* context, const STCodeMessage (&table)[N], int code)
{
    return showCodeMessage(context, findCodeMessage(table, N, code));
}

#endif
