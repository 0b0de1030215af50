#include "SimpleListWidgetltemDelegate.h"

#include "stringConstants.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegExpValidator>

using namespace QOrvaneNamespace;

void showCriticalMessage(const QString& text)
{
    QMessageBox::critical(nullptr, QStringLiteral("%1").arg(QApplication::applicationName()), text,
                          QMessageBox::Ok);
}

QWidget* createNameEditor(const QItemDelegate* delegate, QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index, const QRegExp& pattern)
{
    QWidget* editor = delegate->QItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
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
    return editor ? toUtf8StdString(editor->text().simplified()) : std::string();
}

CLSimpleListWidgetltemDelegate::CLSimpleListWidgetltemDelegate(QObject* parent)
    : CLToolTipPlacedItemDelegate(parent), RegExpForValidator(RegExpForNames, Qt::CaseSensitive)
{
}

QWidget* CLSimpleListWidgetltemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    if (readOnly() || !index.isValid() || !index.model() || index.column() != 0)
        return nullptr;
    return createNameEditor(this, parent, option, index, RegExpForValidator);
}

void CLSimpleListWidgetltemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && index.column() == 0)
        line->setText(index.data(Qt::DisplayRole).toString());
}

void CLSimpleListWidgetltemDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const
{
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && index.column() == 0)
        Q_EMIT const_cast<CLSimpleListWidgetltemDelegate*>(this)->pleaseChangeItem(index, nameFromEditor(line));
}

void CLSimpleListWidgetltemDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                                          const QModelIndex& index) const
{
    placeEditorOverToolTipText(editor, option, index);
}

QSize CLSimpleListWidgetltemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QItemDelegate::sizeHint(option, index);
}
