// What the unit editors share: their trees' model ownership and label column, the SI prefix
// chooser and the choice editors.

#include "UnitEditorHelpers.h"

#include "PhysicalQuantity.h"
#include "UnicodePhysicalQuantity.h"

#include <QComboBox>
#include <QTreeView>

namespace {
// Kept as a dynamic property on the box itself, so the remembered index needs no separate
// bookkeeping and goes away with the box.
const char* const OpeningChoiceProperty = "orvaneOpeningChoice";
}

// Returns the first item whose number under the role matches. The fallback covers an invalid
// value, one that is no number, and one that no item holds.
int itemWithData(const QComboBox* box, int role, const QVariant& value, int fallback)
{
    if (!value.isValid())
        return fallback;
    bool ok = false;
    const int wanted = value.toInt(&ok);
    if (!ok)
        return fallback;
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i, role).toInt() == wanted)
            return i;
    return fallback;
}

QComboBox* createSIPrefixComboBox(QWidget* parent, int role, const QVariant& current)
{
    QComboBox* box = new QComboBox(parent);
    for (int p = OrvaneNamespace::yotta; p >= OrvaneNamespace::yocto; --p) {
        box->addItem(QOrvaneNamespace::SIPrefixSymbol(p));
        const int i = box->count() - 1;
        box->setItemData(i, QOrvaneNamespace::SIPrefixHelpText(p), Qt::ToolTipRole);
        box->setItemData(i, p, role);
    }
    // With one item per step downwards from yotta, prefix p sits at index yotta - p; the fallback
    // is therefore the entry without a prefix.
    box->setCurrentIndex(itemWithData(box, role, current, OrvaneNamespace::yotta - OrvaneNamespace::noPrefix));
    rememberOpeningChoice(box);
    return box;
}

void rememberOpeningChoice(QComboBox* box) { box->setProperty(OpeningChoiceProperty, box->currentIndex()); }

// Opened at index 2, the box answers false while it stands at 2, even after a detour, and true at
// 5. Without a remembered index, a selected item counts as a choice; index -1 does not.
bool choiceWasMade(const QComboBox* box)
{
    const QVariant opening = box->property(OpeningChoiceProperty);
    return box->currentIndex() >= 0 && (!opening.isValid() || opening.toInt() != box->currentIndex());
}

void deleteOwnModel(QTreeView* view)
{
    // The view lets go of the model before it is deleted. Use this only for a model that nothing
    // else owns.
    QAbstractItemModel* model = view->model();
    view->setModel(nullptr);
    delete model;
}

void widenFirstColumnOnExpanding(QTreeView* view)
{
    QObject::connect(view, &QTreeView::expanded, view, [view] {
        // The column may grow but not shrink: at 120 pixels with contents needing 90, it is set
        // back to 120.
        const int before = view->columnWidth(0);
        view->resizeColumnToContents(0);
        if (view->columnWidth(0) < before)
            view->setColumnWidth(0, before);
    });
}
