// One request through the real main window: open the sample model type repository, show a model
// type in its form, choose a property type in its tree, edit through the form, save, open the
// file again and find the edit there.

#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotTreeView.h"
#include "ProtoProperty.h"
#include "TestSettings.h"

#include <QSignalSpy>
#include <QtTest>

#include <boost/nowide/fstream.hpp>
#include <memory>

Q_DECLARE_METATYPE(CLProtoProperty*)

namespace {

// The row whose first column reads `text`, searched depth first below `parent`.
QModelIndex rowNamed(const QAbstractItemModel* model, const QString& text, const QModelIndex& parent = QModelIndex())
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data().toString() == text)
            return index;
        const QModelIndex below = rowNamed(model, text, index);
        if (below.isValid())
            return below;
    }
    return QModelIndex();
}

} // namespace

class TestModelTypeFormRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        qRegisterMetaType<CLProtoProperty*>("CLProtoProperty*");
        QVERIFY(!Settings.path().isEmpty());
    }
    void editSaveReopen();

private:
    CLTestSettings Settings;
};

void TestModelTypeFormRoad::editSaveReopen()
{
    CLOpenSaveWindow w;
    CLModalAnswerer answerer;
    w.fModelTypeRepositoryOpen(w.modelTypeRepositoryFile());
    QVERIFY(w.modRep());
    w.showProtoModel("HarmonicOscillator");
    QCOMPARE(w.modelTypeForms().size(), 1);
    CLModelKalderForm* form = w.modelTypeForms().front();
    QCOMPARE(form->definedProtoModel(), w.modRep()->modelType("HarmonicOscillator"));
    QCOMPARE(form->windowTitle(), QString("HarmonicOscillator - Model Type Editor"));

    // Choosing a property type in the tree reports it to the property editor's route.
    CLProtoPhysObjNotTreeView* tree = form->ProtoPhysObjTreeView;
    QSignalSpy chosen(tree, &CLProtoPhysObjNotTreeView::ProtoPropertyIsChosen);
    const QModelIndex frequency = rowNamed(tree->model(), "Frequency");
    QVERIFY(frequency.isValid());
    tree->setCurrentIndex(frequency);
    QCOMPARE(chosen.count(), 1);
    CLProtoProperty* property = chosen.at(0).at(0).value<CLProtoProperty*>();
    QVERIFY(property);
    QCOMPARE(property->name(), std::string("Frequency"));

    // Edits through the form's own editors, as the user makes them.
    form->ModelPartitionTabWidget->setCurrentWidget(form->ArrayTab);
    form->SimFuncNameLineEdit->setFocus();
    form->SimFuncNameLineEdit->selectAll();
    QTest::keyClicks(form->SimFuncNameLineEdit, "simOsc");
    QTest::keyClick(form->SimFuncNameLineEdit, Qt::Key_Return);
    QCOMPARE(form->SimFuncNameLineEdit->text(), QString("simOsc_"));
    form->ModelPartitionTabWidget->setCurrentWidget(form->MiscellaneousTab);
    form->XDimSpinBox->setValue(2);
    form->ModelDescriptionTextEdit->setPlainText("An oscillator, <b>edited</b>.");

    QCOMPARE(w.saveModelTypes(false), 0);
    QVERIFY(answerer.texts().isEmpty());
    boost::nowide::ifstream in(w.modelTypeRepositoryFile().toUtf8().constData());
    CLProtoModelRepository back(in, w.modRep()->repositoriesFolder(), w.modRep()->unitsRepository());
    QCOMPARE(QString::fromStdString(back.readError()), QString());
    CLProtoModel* m = back.modelType("HarmonicOscillator");
    QVERIFY(m);
    QCOMPARE(m->SimulationFunctionName, std::string("simOsc_"));
    QCOMPARE(m->xdim, 2L);
    QCOMPARE(m->modelTypeDescription(), std::string("An oscillator, <b>edited</b>."));
}

QTEST_MAIN(TestModelTypeFormRoad)
#include "tst_modeltypeformroad.moc"
