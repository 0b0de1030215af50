#ifndef ORVANE_TEST_ITEMROWS_H
#define ORVANE_TEST_ITEMROWS_H

#include <QAbstractItemModel>
#include <QString>

// The first row whose first column reads `text`, searched depth first below `parent`.
inline QModelIndex rowNamed(const QAbstractItemModel* model, const QString& text,
                            const QModelIndex& parent = QModelIndex())
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex at = model->index(r, 0, parent);
        if (at.data().toString() == text)
            return at;
        const QModelIndex below = rowNamed(model, text, at);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

#endif
