#ifndef KALDER_SIMPLELISTWIDGETLTEMDELEGATE_H
#define KALDER_SIMPLELISTWIDGETLTEMDELEGATE_H

#include "MatrixTableItemDelegate.h"

#include <QRegExp>
#include <QString>
#include <string>

// Renames a list item in a validated line edit; the new name goes to the owner through
// pleaseChangeItem and is never written into the list by the delegate.
class CLSimpleListWidgetltemDelegate : public CLToolTipPlacedItemDelegate {
    Q_OBJECT

public:
    explicit CLSimpleListWidgetltemDelegate(QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    void setRegexp(const QString& rstr) { RegExpForValidator = QRegExp(rstr, Qt::CaseSensitive); }

Q_SIGNALS:
    void pleaseChangeItem(const QModelIndex& index, std::string newName);

private:
    QRegExp RegExpForValidator;
};

#endif
