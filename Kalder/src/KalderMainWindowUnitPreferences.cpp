// Edit Unit Preferences: the default unit preferences of the open model type repository.
#include "KalderMainWindow.h"

#include "ProtoModelRepository.h"
#include "UnitPreferences.h"
#include "UnitPreferencesDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <memory>

void CLKalderMainWindow::editUnitPreferences()
{
    if (!ModRep) {
        QMessageBox::warning(
            this, tr("%1").arg(QApplication::applicationName()),
            tr("<html>To edit the unit preferences you need to open a model type repository first.</html>"),
            QMessageBox::Ok);
        return;
    }
    const auto builtIn = std::make_unique<CLUnitPreferences>();
    ModRep->generateInternalUnitPreferences(builtIn.get());
    const auto edited = std::make_unique<CLUnitPreferences>();
    if (const CLUnitPreferences* stored = ModRep->defaultUnitPreferences())
        *edited = *stored;
    else
        *edited = *builtIn;

    const auto dialog = std::make_unique<CLUnitPreferencesDialog>(true, nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    // addPreferences shows the dialog already; exec() cannot make a shown window modal any more.
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->addPreferences(edited.get(), edited.get(), builtIn.get(), true);
    if (dialog->exec() == QDialog::Accepted && dialog->preferences())
        ModRep->setDefaultUnitPreferences(dialog->preferences());
}
