// One request through the real main window: open the sample model type repository, show a model
// type in its form, choose a property type in its tree, edit through the form, save, open the
// file again and find the edit there.

#include "ItemRows.h"
#include "MainWindowFixtureOpenSave.h"
#include "ModalAnswerer.h"
#include "ModelKalderForm.h"
#include "ProtoModelRepository.h"
#include "ProtoPhysObjNotTreeView.h"
#include "DoubleSpinBox.h"
#include "ProtoProperty.h"
#include "ProtoPropertyItemModel.h"
#include "ProtoPropertyView.h"
#include "TestSettings.h"

#include <QtTest>

#include <boost/nowide/fstream.hpp>
#include <memory>

namespace {

// The property editor's row at a path of first-column labels, as the editor's buddy column.
QModelIndex propertyRow(const QAbstractItemModel* model, const QString& path)
{
    QModelIndex parent, found;
    for (const QString& label : path.split('/')) {
        found = QModelIndex();
        for (int r = 0; r < model->rowCount(parent) && !found.isValid(); ++r)
            if (model->index(r, 0, parent).data().toString() == label)
                found = model->index(r, 0, parent);
        if (!found.isValid())
            return found;
        parent = found;
    }
    return model->buddy(found);
}

} // namespace

class TestModelTypeFormRoad : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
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

    // Choosing a property type in the tree shows it in the property editor.
    CLProtoPhysObjNotTreeView* tree = form->ProtoPhysObjTreeView;
    const QModelIndex frequency = rowNamed(tree->model(), "Frequency");
    QVERIFY(frequency.isValid());
    tree->setCurrentIndex(frequency);
    CLProtoProperty* property = form->definedProtoModel()->treeRoot()->protoProperty("Frequency");
    QVERIFY(property);
    QCOMPARE(propertyRow(form->ProtoPropertyView->model(), "Name").data().toString(), QString("Frequency"));

    // Its value is changed in its number editor.
    CLProtoPropertyView* editor = form->ProtoPropertyView;
    form->ModelPartitionTabWidget->setCurrentWidget(form->ModelStructureTab);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QModelIndex value = propertyRow(editor->model(), "Default Value/Value");
    QVERIFY(value.isValid());
    editor->scrollTo(value);
    editor->setCurrentIndex(value);
    editor->edit(value);
    CLDoubleSpinBox* number = editor->findChild<CLDoubleSpinBox*>();
    QVERIFY(number);
    number->setValue(0.5);
    // Return commits through the delegate, which queues the commit.
    QTest::keyClick(number, Qt::Key_Return);
    QTRY_COMPARE(property->Real[0], 0.5);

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
    QCOMPARE(m->treeRoot()->protoProperty("Frequency")->Real[0], 0.5);
    QCOMPARE(m->SimulationFunctionName, std::string("simOsc_"));
    QCOMPARE(m->xdim, 2L);
    QCOMPARE(m->modelTypeDescription(), std::string("An oscillator, <b>edited</b>."));
}

QTEST_MAIN(TestModelTypeFormRoad)
#include "tst_modeltypeformroad.moc"
