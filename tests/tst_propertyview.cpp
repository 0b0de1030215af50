// The property type editor as a whole: the delegate's editors for every row, the flag toggles,
// units, switch states and disabled-if conditions, and the view following the object type tree.

#include "CoreEditCheck.h"
#include "ModalAnswerer.h"
#include "PropertyEditorFixture.h"
#include "ProtoPropertyItemModel.h"
#include "ProtoPropertyView.h"
#include "ProtoPropertyViewDelegate.h"
#include "stringConstants.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBlock>
#include <QtTest>

#include <functional>
#include <memory>

using namespace OrvaneNamespace;
typedef CLProtoProperty P;

// Lets a QVariant carry a std::string. followsTheTree reads the new property name out of a
// recorded signal with value<std::string>(), which does not compile without this declaration.
Q_DECLARE_METATYPE(std::string)

// Stands in for the object type tree: it announces the chosen property type.
class CLPropertyChooser : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // The parameters have to stay compatible with those of CLProtoPropertyView::propertyIsChanged:
    // followsTheTree connects the two by member pointers, so a mismatch is a compile error.
    void ProtoPropertyIsChosen(CLProtoProperty*, CLProtoPhysObjNot*, CLProtoModel*, CLProtoModelRepository*);
};

// Drives the property view without real mouse or keyboard input. QtTest calls init() and cleanup()
// around each test function and each of its data rows, so a test may damage the loaded model
// freely. The tests show a property, find a cell by its labels, then let the delegate create, fill
// and commit an editor, send it a double click, or trigger the actions of a context menu. Results
// are read twice over: from the property itself and from the rows that the model shows for it.
class TestPropertyView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void editors_data();
    void editors();
    void numberEditorRanges_data();
    void numberEditorRanges();
    void openingAndLeavingChangesNothing_data();
    void openingAndLeavingChangesNothing();
    void choosingInEditorsCommits();
    void longNotesKeepEveryByte_data();
    void longNotesKeepEveryByte();
    void flagDoubleClicks_data();
    void flagDoubleClicks();
    void switchRoleFlags();
    void unitEdits();
    void centiHectoClearedRefreshesTexts();
    void switchStates();
    void switchStateRefusals();
    void disabledIfThroughTheMenu();
    void lostStatesLeaveTheConditionRows_data();
    void lostStatesLeaveTheConditionRows();
    void menus();
    void followsTheTree();

private:
    void show(CLProtoProperty* p, CLProtoPhysObjNot* object = nullptr);
    CLProtoPropertyItemModel* model() const { return View->propertyModel(); }
    CLProtoPropertyViewDelegate* delegate() const { return View->propertyDelegate(); }
    QModelIndex rowIndex(const QString& path) const;
    QWidget* open(const QModelIndex& index);
    void commit(QWidget* editor, const QModelIndex& index);
    bool doubleClick(const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton);
    QPoint pointOf(const QModelIndex& index);

    CLPropertyEditorFixture F;
    std::unique_ptr<CLProtoPropertyView> View;
    // Watches the model during the whole test, so a wrong row insertion or removal fails the test
    // that caused it even if that test checks something else.
    std::unique_ptr<QAbstractItemModelTester> Tester;
    // Passed as parent to the editors that open() creates outside the view.
    std::unique_ptr<QWidget> Host;
};

// A QVERIFY that fails here leaves init() at once, and QtTest then does not run the test function,
// so the tests may use View, Tester and Host unchecked.
void TestPropertyView::init()
{
    // QSignalSpy can record an argument of a signal if its type is known to the meta-object system
    // by name. Registering the same name again before the next test is harmless.
    qRegisterMetaType<std::string>("std::string");
    QVERIFY(F.load());
    View = std::make_unique<CLProtoPropertyView>();
    View->resize(800, 1400);
    Tester = std::make_unique<QAbstractItemModelTester>(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    Host = std::make_unique<QWidget>();
}

void TestPropertyView::cleanup()
{
    // The order matters. The editors' parent goes first, then the tester before the model it
    // watches, then the view. The repository and the units go last because the view was handed
    // pointers into them.
    Host.reset();
    Tester.reset();
    View.reset();
    F.Repo.reset();
    F.Units.reset();
}

// Calls the slot that the object type tree is connected to in followsTheTree. Without an object
// the property is taken to belong to the root, so a property of another type, such as Energy of
// Level, needs its owner passed along.
void TestPropertyView::show(CLProtoProperty* p, CLProtoPhysObjNot* object)
{
    View->propertyIsChanged(p, object ? object : F.root(), F.oscillator(), F.Repo.get());
}

// A value cell by labels from the top: "Components/_1/Unit/SI Prefix".
QModelIndex TestPropertyView::rowIndex(const QString& path) const
{
    // Goes down one level for each label. "Components/_1" first finds the top row "Components",
    // then "_1" among its children. A label that itself contains a slash cannot be found this way,
    // and a label such as "Emission = 1" stops matching once the state has another value.
    QModelIndex parent;
    QModelIndex found;
    for (const QString& label : path.split('/')) {
        // Cleared at each level, so that a missing label ends in an invalid index and not in the
        // row found one level higher.
        found = QModelIndex();
        for (int r = 0; r < model()->rowCount(parent); ++r)
            if (model()->index(r, 0, parent).data().toString() == label) {
                found = model()->index(r, 0, parent);
                break;
            }
        if (!found.isValid())
            return QModelIndex();
        parent = found;
    }
    // The search runs over the label column. The buddy is the cell that is edited in place of the
    // label, so the result can go straight to open().
    return model()->buddy(found);
}

// Does what a view does when editing starts: create, then fill. A null result means that the row
// has no editor, as with the flag rows. The caller has to dispose of the editor, through commit()
// or a unique_ptr of its own.
QWidget* TestPropertyView::open(const QModelIndex& index)
{
    QStyleOptionViewItem option;
    QWidget* editor = delegate()->createEditor(Host.get(), option, index);
    if (editor)
        delegate()->setEditorData(editor, index);
    return editor;
}

// Writes the editor's content to the model and deletes the editor, so the pointer must not be used
// afterwards. The delegate returns nothing here, which is why callers judge the outcome from the
// property.
void TestPropertyView::commit(QWidget* editor, const QModelIndex& index)
{
    delegate()->setModelData(editor, model(), index);
    delete editor;
}

// Hands the delegate a made-up event directly, so neither the view nor the cell's place on screen
// plays a part. The result tells whether the delegate consumed the event, not whether a value
// changed: a refused toggle also returns true.
bool TestPropertyView::doubleClick(const QModelIndex& index, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(1, 1), button, button, Qt::NoModifier);
    QStyleOptionViewItem option;
    return delegate()->editorEvent(&event, model(), option, index);
}

// Gives the cell's centre in viewport coordinates, the form in which the tests pass a position to
// buildContextMenu(). It leaves the view shown, expanded and scrolled, and
// longNotesKeepEveryByte() calls it for that effect alone.
QPoint TestPropertyView::pointOf(const QModelIndex& index)
{
    View->show();
    // A cell below a collapsed row has an empty rectangle, so the ancestors are expanded up to the
    // top before the position is read.
    for (QModelIndex p = index.parent(); p.isValid(); p = p.parent())
        View->expand(p);
    View->scrollTo(index);
    return View->visualRect(index).center();
}

void TestPropertyView::editors_data()
{
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("editor"); // class name, "" for none
    QTest::addColumn<QString>("detail"); // validator pattern, combo items, or spin range
    // The detail is read by kind of editor. For a line edit it is the validator's pattern. For a
    // combo box, a text with commas is the complete item list and one without is the current item.
    // For a spin box it is "minimum..maximum = value".
    QTest::newRow("name") << "Frequency" << "Name" << "QLineEdit" << QOrvaneNamespace::RegExpForNames;
    QTest::newRow("number type") << "Frequency" << "Number type" << "QComboBox" << "double,long,complex double";
    // Counts is of type int, which the list for Frequency above does not contain. The combo box
    // has to put it in front of the other three, as it could not open on the present type
    // otherwise.
    QTest::newRow("number type not offered is listed") << "Counts" << "Number type" << "QComboBox"
                                                       << "int,double,long,complex double";
    QTest::newRow("structure") << "Frequency" << "Structure type" << "QComboBox" << "scalar,vector,matrix";
    QTest::newRow("index range") << "Coupling" << "IndexRanges/IndexRange[1]" << "QSpinBox" << "1..1000 = 2";
    QTest::newRow("component name") << "Position" << "Components/_1" << "QLineEdit"
                                    << QOrvaneNamespace::RegExpForPropertyComponentNames;
    // The detail is empty because this row checks just the class of the editor. Its limits and
    // number format are the subject of numberEditorRanges().
    QTest::newRow("real value") << "Frequency" << "Default Value/Value" << "CLDoubleSpinBox" << "";
    QTest::newRow("integer value") << "NumberOfLevels" << "Default Value/Value" << "QSpinBox" << "1..1000 = 5";
    QTest::newRow("unit row") << "Frequency" << "Default Value/Unit" << "QComboBox" << "Energy";
    QTest::newRow("unit group row") << "Frequency" << "Default Value/Unit/Unit Group" << "QComboBox" << "Energy";
    QTest::newRow("unit name row") << "Frequency" << "Default Value/Unit/Unit" << "QComboBox" << "electronvolt";
    // The empty detail stands for a check of its own in editors(), by the number of entries and
    // the data of the current one.
    QTest::newRow("prefix row") << "Frequency" << "Default Value/Unit/SI Prefix" << "QComboBox" << "";
    QTest::newRow("fixed prefix row") << "Frequency" << "Default Value/Unit/SI Prefix is fixed" << "" << "";
    QTest::newRow("notes") << "Frequency" << "Notes" << "QPlainTextEdit" << "";
    QTest::newRow("url fragment") << "Frequency" << "Url fragment" << "QPlainTextEdit" << "";
    // The pattern wants a non-blank character at both ends, so a complete name has at least two
    // characters and blanks may stand only between them.
    QTest::newRow("switch state name") << "Mode" << "Switch states/Emission = 1/Name" << "QLineEdit"
                                       << "^([\\S]+[\\s\\S]*[\\S]+)$";
    // A switch value may be any 32-bit integer, down to -2147483648. The limits of an ordinary
    // integer value stop one higher, at -2147483647, as numberEditorRanges() expects.
    QTest::newRow("switch state value, whole range") << "Mode" << "Switch states/Emission = 1/Value" << "QSpinBox"
                                                     << "-2147483648..2147483647 = 1";
    QTest::newRow("flag row") << "Frequency" << "Constant" << "" << "";
    QTest::newRow("components row of a complex part") << "Coupling" << "Components/_0_0.re" << "QLineEdit"
                                                       << QOrvaneNamespace::RegExpForPropertyComponentNames;
}

void TestPropertyView::editors()
{
    QFETCH(QString, property);
    QFETCH(QString, row);
    QFETCH(QString, editor);
    QFETCH(QString, detail);
    show(F.property(property.toStdString()));
    const QModelIndex index = rowIndex(row);
    QVERIFY2(index.isValid(), qPrintable(row));
    // Owned here, because most cells are opened just to be looked at and nothing is committed.
    std::unique_ptr<QWidget> e(open(index));
    if (editor.isEmpty()) {
        QVERIFY(!e);
        return;
    }
    QVERIFY(e);
    // Compares by class name along the inheritance chain, so a subclass of the expected editor
    // passes as well. The class actually found is printed on failure.
    QVERIFY2(e->inherits(qPrintable(editor)), e->metaObject()->className());
    if (QLineEdit* line = qobject_cast<QLineEdit*>(e.get())) {
        const QRegExpValidator* v = qobject_cast<const QRegExpValidator*>(line->validator());
        QVERIFY(v);
        QCOMPARE(v->regExp().pattern(), detail);
        QCOMPARE(v->regExp().caseSensitivity(), Qt::CaseSensitive);
        if (row.startsWith("Components/_0_0"))
            QCOMPARE(line->text(), QStringLiteral("_0_0")); // edited without its suffix
    } else if (QComboBox* box = qobject_cast<QComboBox*>(e.get())) {
        QStringList items;
        for (int k = 0; k < box->count(); ++k)
            items << box->itemText(k);
        // Prefix entries are told apart by the enum value stored under PrefixRole, not by their
        // text. Frequency has no prefix set, so the box has to open on noPrefix.
        if (row.endsWith("SI Prefix")) {
            QVERIFY(box->count() < 21); // electronvolt does not allow centi and hecto
            QCOMPARE(box->currentData(CLProtoPropertyViewDelegate::PrefixRole).toInt(), int(noPrefix));
        } else if (detail.contains(',')) {
            QCOMPARE(items.join(','), detail);
        }
        // A single word is the expected current text. A list says nothing about the current item,
        // so there the cell's own text is the measure.
        if (!detail.isEmpty() && !detail.contains(','))
            QCOMPARE(box->currentText(), detail);
        else if (detail.contains(','))
            QCOMPARE(box->currentText(), index.data().toString()); // opens on the current value
    } else if (QSpinBox* spin = qobject_cast<QSpinBox*>(e.get())) {
        // Folding limits and value into one string compares the three at once, for example
        // "1..1000 = 5" for NumberOfLevels.
        QCOMPARE(QStringLiteral("%1..%2 = %3").arg(spin->minimum()).arg(spin->maximum()).arg(spin->value()), detail);
    } else if (QPlainTextEdit* text = qobject_cast<QPlainTextEdit*>(e.get())) {
        // The editor has to hold the full text, while the cell itself may show a shortened one.
        QCOMPARE(text->toPlainText(), model()->fullText(index));
    }
}

void TestPropertyView::numberEditorRanges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("value");
    // The largest finite double stands for "no limit". Its negative is the lowest one;
    // numeric_limits::min() would be the smallest positive number instead.
    const double M = std::numeric_limits<double>::max();
    // The first column is the row below "Default Value". With a value of 5 between 0 and 10, the
    // value may run from 0 to 10, the minimum may rise to 5 and the maximum may fall to 5, so that
    // no editor can push the three out of order. Magnitude and resolution are bounded by zero from
    // below.
    QTest::newRow("value") << 0 << 0.0 << 10.0 << 5.0;
    QTest::newRow("minimum") << 1 << -M << 5.0 << 0.0;
    QTest::newRow("maximum") << 2 << 5.0 << M << 10.0;
    QTest::newRow("magnitude") << 3 << 0.0 << M << 1.0;
    QTest::newRow("resolution") << 4 << 0.0 << M << 0.01;
}

void TestPropertyView::numberEditorRanges()
{
    QFETCH(int, row);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(double, value);
    // A property made for this test, because its five numbers have to be known exactly. They are
    // set before show(), so the rows are built from them.
    CLProtoProperty* p = F.addProperty("Probe", P::ntDouble, P::stScalar, {});
    p->Real = {5};
    p->Minimum.Real = {0};
    p->Maximum.Real = {10};
    p->Magnitude.Real = {1};
    p->Resolution.Real = {0.01};
    show(p);
    // Created after show() and before open(), so the one signal counted below comes from opening
    // this editor.
    QSignalSpy formats(View.get(), &CLProtoPropertyView::spinboxFormatUpdated);
    const QModelIndex index = model()->index(row, 1, model()->ValueIndex);
    std::unique_ptr<QWidget> e(open(index));
    CLDoubleSpinBox* box = qobject_cast<CLDoubleSpinBox*>(e.get());
    QVERIFY(box);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->precision(), 9);
    QCOMPARE(box->numberRepresentationFormat(), CLDoubleSpinBox::ENG);
    QCOMPARE(formats.count(), 1);
    QCOMPARE(formats.at(0).at(0).value<QWidget*>(), static_cast<QWidget*>(box));
    // The integer form keeps the 32-bit limits where the real one has the largest double.
    CLProtoProperty* n = F.addProperty("Count", P::ntLong, P::stScalar, {});
    // Magnitude and resolution keep what addProperty() gave them, since the integer part compares
    // limits and no values.
    n->Integer = {5};
    n->Minimum.Integer = {0};
    n->Maximum.Integer = {10};
    show(n);
    std::unique_ptr<QWidget> ie(open(model()->index(row, 1, model()->ValueIndex)));
    QSpinBox* spin = qobject_cast<QSpinBox*>(ie.get());
    QVERIFY(spin);
    // The threshold of 1e300 picks out the rows whose limit is the largest double and replaces it
    // by the integer one. Other limits convert exactly: 5.0 becomes 5. Converting the largest
    // double to int would be undefined.
    QCOMPARE(spin->minimum(), minimum < -1e300 ? -2147483647 : int(minimum));
    QCOMPARE(spin->maximum(), maximum > 1e300 ? 2147483647 : int(maximum));
}

void TestPropertyView::openingAndLeavingChangesNothing_data()
{
    QTest::addColumn<QString>("property");
    for (const char* p : {"Frequency", "NumberOfLevels", "Mode", "Position", "Coupling", "Counts", "Spectrum",
                          "Undecided", "Weights"})
        QTest::newRow(p) << p;
}

void TestPropertyView::openingAndLeavingChangesNothing()
{
    QFETCH(QString, property);
    CLProtoProperty* p = F.property(property.toStdString());
    // Values the editors would clamp or choosers that do not list them.
    if (property == "Frequency") {
        // A spin box limited to the property's range cannot hold 12, so writing back what the box
        // displays would alter the stored value.
        p->Real[0] = 12.0; // outside its own limits
        // Permission is withdrawn first and centi set afterwards, which gives a prefix that the
        // chooser does not list for this unit.
        p->Units[0]->allowCentiHecto(false);
        p->Units[0]->setCurrentPrefix(centi);
    }
    if (property == "Mode")
        p->SwitchStates["Emission"] = 250; // above the spin box's default range
    show(p);
    // Taken after the values above are set and shown, so a difference at the end can come only
    // from opening and committing editors.
    const std::string before = savedBytes(*F.Repo);
    CLModalAnswerer boxes;
    QSignalSpy root(View.get(), &CLProtoPropertyView::rootSwitchListChanged);
    // Visits both columns of each row and goes down through column 0, where the children hang. It
    // is a std::function because the lambda has to call itself by name. A label cell whose buddy
    // is the value cell opens the same editor a second time, which must be just as harmless.
    std::function<void(const QModelIndex&)> visit = [&](const QModelIndex& parent) {
        for (int r = 0; r < model()->rowCount(parent); ++r)
            for (int c = 0; c < 2; ++c) {
                const QModelIndex index = model()->buddy(model()->index(r, c, parent));
                // Rows without an editor, such as the flags, are passed over; the others are
                // committed without having been touched.
                if (QWidget* e = open(index))
                    commit(e, index);
                if (c == 0)
                    visit(model()->index(r, 0, parent));
            }
    };
    visit(QModelIndex());
    QCOMPARE(savedBytes(*F.Repo), before);
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(root.count(), 0);
}

// The steps build on one another: the renamed component, the value and the index range belong to
// the matrix made by the first step, so their order matters.
void TestPropertyView::choosingInEditorsCommits()
{
    CLProtoProperty* p = F.property("Position");
    show(p);
    // Structure chosen in its combo box.
    const QModelIndex structure = model()->StructureTypeIndex;
    QWidget* e = open(structure);
    static_cast<QComboBox*>(e)->setCurrentText("matrix");
    // The edit runs inside the lambda so that checkModelRepositoryEdit() has hold of it from start
    // to end. As commit() returns nothing, the lambda turns what it finds in the property into
    // ewOk or ewNotOk, and the last argument is the code expected.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, structure);
        return int(p->Structure == P::stMatrix ? ewOk : ewNotOk);
    }, ewOk));
    // Read again from the model and not through the copy above: a plain QModelIndex is not
    // promised to survive a change of the rows.
    QCOMPARE(model()->StructureTypeIndex.data().toString(), QStringLiteral("matrix"));
    // A component renamed with blanks typed.
    const QModelIndex component = model()->index(1, 0, model()->ComponentsIndex);
    e = open(component);
    // Blanks vanish from a component name altogether, so " y 2 " becomes "y2". A switch state name
    // keeps one blank between words instead. setText() is not held back by the validator, so this
    // text does reach the delegate.
    static_cast<QLineEdit*>(e)->setText(" y 2 ");
    commit(e, component);
    QCOMPARE(p->componentName(1), std::string("y2"));
    // A value typed.
    const QModelIndex value = model()->index(0, 1, model()->index(2, 0, model()->ComponentsIndex));
    e = open(value);
    static_cast<CLDoubleSpinBox*>(e)->setValue(3.25);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, value);
        return int(p->Real[2] == 3.25 ? ewOk : ewNotOk);
    }, ewOk));
    // Notes written.
    e = open(model()->NotesIndex);
    static_cast<QPlainTextEdit*>(e)->setPlainText("Where it is");
    commit(e, model()->NotesIndex);
    QCOMPARE(p->notes(), std::string("Where it is"));
    // An index range spun.
    const QModelIndex range = model()->index(0, 1, model()->IndexRangesIndex);
    e = open(range);
    static_cast<QSpinBox*>(e)->setValue(4);
    // Setting the first range to 4 has to give four components in all, so the component list
    // follows the index range at once.
    commit(e, range);
    QCOMPARE(p->componentCount(), 4L);
}

void TestPropertyView::longNotesKeepEveryByte_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("typed"); // typed at the end; "\b": a letter typed and taken back
    // The size asked for, 2u << 20, is 2097152. The second argument is the line end, which makes
    // the Windows variant the same text with "\r\n".
    const QByteArray lines = QByteArray::fromStdString(linesOfText(2u << 20, "\n"));
    const QByteArray windows = QByteArray::fromStdString(linesOfText(2u << 20, "\r\n"));
    // C2 A0 is the UTF-8 form of the no-break space and E2 80 A8 below that of the line separator.
    // QPlainTextEdit::toPlainText() returns the first as an ordinary blank and the second as a
    // line feed, so writing its result back unchanged would alter the bytes. The copy is needed
    // because replace() works in place.
    const QByteArray spaces = QByteArray(lines).replace(" of ", "\xC2\xA0of\xC2\xA0");
    const QByteArray separators = QByteArray(lines).replace(" with ", " with\xE2\x80\xA8");
    QTest::newRow("notes left as they are") << "Notes" << lines << "";
    QTest::newRow("notes typed in and taken back") << "Notes" << lines << "\b";
    QTest::newRow("notes appended to") << "Notes" << lines << " Checked.";
    QTest::newRow("Windows line ends") << "Notes" << windows << "";
    QTest::newRow("Windows line ends typed in and taken back") << "Notes" << windows << "\b";
    QTest::newRow("no-break spaces") << "Notes" << spaces << "";
    QTest::newRow("line separators typed in and taken back") << "Notes" << separators << "\b";
    QTest::newRow("URL fragment left as it is") << "Url fragment" << lines << "";
    // An edit keeps what the editor shows otherwise than it is stored, wherever it did not reach.
    QTest::newRow("Windows line ends appended to") << "Notes" << windows << " Checked.";
    QTest::newRow("no-break spaces appended to") << "Notes" << spaces << " Checked.";
    QTest::newRow("line separators appended to") << "Notes" << separators << " Checked.";
    QTest::newRow("URL fragment of Windows line ends appended to") << "Url fragment" << windows << " Checked.";
    // Inserted into a copy at byte 1000. A zero byte would cut the text short wherever it passed
    // through a C string.
    QTest::newRow("a zero byte appended to") << "Notes" << QByteArray(lines).insert(1000, '\0') << " Checked.";
    // The length is given because the constructor would otherwise stop at the zero byte: 6 for
    // "before", 1 for the zero, 5 for "after", 1 for the line feed and 4 for "more" make 17.
    QTest::newRow("a zero byte in the first line") << "Url fragment" << QByteArray("before\0after\nmore", 17) << "";
    // Long enough to freeze a word-wrapped editor laid out as one paragraph, short enough for a sanitizer build.
    QTest::newRow("one line of 64 KiB appended to") << "Notes" << QByteArray(1 << 16, 'x') << " Checked.";
}

// Notes of megabytes, edited through the view: the cell and its tool tip show the first line and
// the row stays one line high, the editor opens on the whole text, and leaving it commits only a
// change, so that an edit that changes nothing keeps every byte.
void TestPropertyView::longNotesKeepEveryByte()
{
    QFETCH(QString, row);
    QFETCH(QByteArray, text);
    QFETCH(QString, typed);
    CLProtoProperty* p = F.property("Frequency");
    const bool notes = row == "Notes";
    const std::string bytes = text.toStdString();
    // The text of the other field, kept to show at the end that the edit did not land there.
    const std::string other = notes ? p->urlFragment() : p->notes();
    notes ? p->setNotes(bytes) : p->setUrlFragment(bytes);
    show(p);
    const QModelIndex cell = notes ? model()->NotesIndex : model()->UrlFragmentIndex;
    // Worked out with the same two functions from the raw bytes, so the test asks that cell and
    // tool tip agree with them and does not fix the shortened form itself.
    const QString first = QOrvaneNamespace::freeTextForDisplay(QOrvaneNamespace::freeTextFromStdString(bytes));
    QCOMPARE(cell.data().toString(), first);
    QCOMPARE(cell.data(Qt::ToolTipRole).toString(), first);
    // Called for its effect: the cell has to be laid out and on screen before its height is read
    // and an editor opened in it.
    pointOf(cell);
    // Three line heights leave room for margins, but a row that grew with thousands of lines would
    // fail.
    QVERIFY(View->visualRect(cell).height() < 3 * View->fontMetrics().lineSpacing());

    // Opened by the view and not by open(), because the commit and close signals below are
    // answered by the view that holds the editor.
    View->edit(cell);
    QPlainTextEdit* edit = qobject_cast<QPlainTextEdit*>(View->indexWidget(cell));
    QVERIFY(edit);
    // One block for each line feed and one for the rest: "a\nb" has one line feed and two blocks.
    // "\r\n" counts once, and a line separator does not start a block.
    QCOMPARE(edit->blockCount(), text.count('\n') + 1);
    // Without a line feed rfind() gives npos, and npos + 1 wraps around to 0, so the single line
    // of 64 KiB is taken whole.
    const std::string lastLine = bytes.substr(bytes.rfind('\n') + 1);
    QCOMPARE(edit->document()->lastBlock().text(), QOrvaneNamespace::fromStdString(lastLine));
    // Left out for the three kinds of text that the editor gives back in another form. For those
    // the last line and the stored bytes are what counts.
    if (!text.contains('\r') && !text.contains("\xC2\xA0") && !text.contains("\xE2\x80\xA8"))
        QCOMPARE(edit->toPlainText(), QOrvaneNamespace::freeTextFromStdString(bytes));
    // textCursor() returns a copy. Inserting through it changes the document, though the editor's
    // own cursor stays where it was.
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::End);
    // A letter put in and removed leaves the same text but a document that has been edited, so
    // "was it touched" is not enough to decide about writing back.
    if (typed == "\b") {
        cursor.insertText("x");
        cursor.deletePreviousChar();
    } else {
        cursor.insertText(typed);
    }
    // Leaving the editor the way a click elsewhere does: its data is committed.
    Q_EMIT delegate()->commitData(edit);
    // Sent after commitData, as the view lets go of the editor on this signal. The edit pointer
    // must not be used below.
    Q_EMIT delegate()->closeEditor(edit);
    const std::string expected = typed == "\b" ? bytes : bytes + typed.toStdString();
    // Comparing whole std::strings covers length, zero bytes and line ends, so one altered byte
    // anywhere in the text is found.
    QCOMPARE((notes ? p->notes() : p->urlFragment()) == expected, true);
    QCOMPARE(notes ? p->urlFragment() : p->notes(), other);
    // Holds for the single line of 64 KiB too, where the typed text lands in the first line
    // itself: the shown text has to be cut before the end of so long a line.
    QCOMPARE(cell.data().toString(), first);
}

void TestPropertyView::flagDoubleClicks_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("gridSignals");
    // Seven flags that Phase, a real scalar of the root, may take. Just the grid flag is announced
    // to others, hence its count of 1.
    QTest::newRow("constant") << "scheme" << "Phase" << "Constant" << true << "" << 0;
    QTest::newRow("internal") << "scheme" << "Phase" << "Internal" << true << "" << 0;
    QTest::newRow("size property") << "scheme" << "Phase" << "Size property" << true << "" << 0;
    QTest::newRow("free/fix") << "scheme" << "Phase" << "Size is influenced by the free/fix state" << true << "" << 0;
    QTest::newRow("future") << "scheme" << "Phase" << "To be used in future versions" << true << "" << 0;
    QTest::newRow("unit") << "scheme" << "Phase" << "Used as unit" << true << "" << 0;
    QTest::newRow("grid") << "scheme" << "Phase" << "Grid (or related) parameter" << true << "" << 1;
    // Refusals. The message is compared character by character, so blanks and tags in these
    // strings are part of the expectation. The reasons differ by case: wrong object type, not a
    // scalar, not real, or still needed by a generator.
    QTest::newRow("unit outside the root") << "Level" << "Energy" << "Used as unit" << false
                                           << "<html>Only the properties of the object tree root can be used to "
                                              "define units.</html>"
                                           << 0;
    QTest::newRow("unit of a vector") << "scheme" << "Position" << "Used as unit" << false
                                      << "<html>Only scalar properties can be used to  define units.</html>" << 0;
    QTest::newRow("unit of a complex") << "scheme" << "Damping" << "Used as unit" << false
                                       << "<html>Only real scalar properties can be used to  define units.</html>"
                                       << 0;
    QTest::newRow("unit of an integer") << "scheme" << "NumberOfLevels" << "Used as unit" << false
                                        << "<html>Only real scalar properties can be used to  define units.</html>"
                                        << 0;
    QTest::newRow("grid outside the root") << "Level" << "Energy" << "Grid (or related) parameter" << false
                                           << "<html>Only the properties of the object tree root can be grid "
                                              "parameters or grid related parameters.</html>"
                                           << 0;
    QTest::newRow("grid used by a generator") << "scheme" << "Frequency" << "Grid (or related) parameter" << false
                                              << "<html><b>Frequency</b> is used by at least one simulation point "
                                                 "generator, therefore it has to be a grid parameter.</html>"
                                              << 0;
}

void TestPropertyView::flagDoubleClicks()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QString, row);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QFETCH(int, gridSignals);
    CLProtoPhysObjNot* ob = F.oscillator()->objectType(object.toStdString());
    show(ob->protoProperty(property.toStdString()), ob);
    // Searched by the row's text and not with rowIndex(), since "Size is influenced by the
    // free/fix state" contains the slash at which rowIndex() splits.
    QModelIndex cell;
    for (int r = 0; r < model()->rowCount(); ++r)
        if (model()->index(r, 0).data().toString() == row)
            cell = model()->index(r, 1);
    QVERIFY(cell.isValid());
    const int before = cell.data(Qt::CheckStateRole).toInt();
    CLModalAnswerer boxes;
    QSignalSpy grid(View.get(), &CLProtoPropertyView::gridParameterListChanged);
    QSignalSpy root(View.get(), &CLProtoPropertyView::rootSwitchListChanged);
    // A right double click and a single click change nothing.
    QVERIFY(!doubleClick(cell.sibling(cell.row(), 0), Qt::RightButton));
    QCOMPARE(cell.data(Qt::CheckStateRole).toInt(), before);
    // Three outcomes are kept apart. A click the delegate did not consume gives ewForbidden, which
    // no data row expects. A changed check mark gives ewOk. A click consumed without a change
    // gives ewNotOk, which is what a refusal has to look like.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        // The label cell works as well as the value cell.
        if (!doubleClick(cell.sibling(cell.row(), 0)))
            return int(ewForbidden);
        return int(cell.data(Qt::CheckStateRole).toInt() != before ? ewOk : ewNotOk);
    }, accepted ? ewOk : ewNotOk));
    if (message.isEmpty()) {
        QVERIFY(boxes.seen().isEmpty());
    } else {
        // A refusal brings up exactly one box, and after it the state has stayed as it was, as the
        // lambda above has found.
        QCOMPARE(boxes.seen().size(), 1);
        QCOMPARE(boxes.seen().first().Kind, QStringLiteral("critical"));
        QCOMPARE(boxes.seen().first().Text, message);
    }
    QCOMPARE(grid.count(), gridSignals);
    // None of these flags concerns the list of root switches, whether accepted or refused.
    QCOMPARE(root.count(), 0);
}

void TestPropertyView::switchRoleFlags()
{
    CLProtoModel* m = F.oscillator();
    show(F.property("Mode"));
    CLModalAnswerer boxes;
    QSignalSpy root(View.get(), &CLProtoPropertyView::rootSwitchListChanged);
    // The click is consumed although the role is not given up, so the refusal shows in the message
    // and in the absence of a signal.
    QVERIFY(doubleClick(model()->IsDependentVariableSwitchIndex));
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().Text,
             QStringLiteral("<html>The dependent variable switch <b>Mode</b> cannot be cleared until we have defined "
                            "dependent variable plot options.</html>"));
    QCOMPARE(root.count(), 0);
    // Another switch with other values: %1 is it, %2 the present switch.
    CLProtoProperty* other = F.addProperty("Other", P::ntInt, P::stScalar, {});
    // Mode has the values 0 and 1. A state with the value 5 does not match them, so the plot
    // options defined by Mode's values could not follow the role.
    other->SwitchStates = {{"A", 5}};
    show(other);
    boxes.clear();
    QVERIFY(doubleClick(model()->IsDependentVariableSwitchIndex));
    QCOMPARE(boxes.seen().first().Text,
             QStringLiteral("<html>The switches <b>Other</b> and <b>Mode</b> have different switch values and there "
                            "are already defined dependent variable plot options, therefore dependent variable "
                            "switch can not changed. </html>"));
    // The same values: the role moves, the signal follows, the check mark shows it.
    other->SwitchStates = {{"A", 0}, {"B", 1}};
    show(other);
    boxes.clear();
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        // The result is ignored, because whether the role moved is read from the model one line
        // further on.
        doubleClick(model()->IsDependentVariableSwitchIndex);
        return int(m->dependentVariableSwitch() == "Other" ? ewOk : ewNotOk);
    }, ewOk));
    QVERIFY(boxes.seen().isEmpty());
    QCOMPARE(root.count(), 1);
    QCOMPARE(model()->IsDependentVariableSwitchIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Independent: a property without states is no switch.
    CLProtoProperty* plain = F.addProperty("Plain", P::ntInt, P::stScalar, {});
    show(plain);
    // The row is still in the model and merely hidden in the view, so its index stays usable for
    // the question.
    QVERIFY(View->isRowHidden(model()->IsIndependentVariableSwitchIndex.row(), QModelIndex()));
}

void TestPropertyView::unitEdits()
{
    CLProtoProperty* p = F.property("Position");
    // The unit chosen: prefix and flags reset.
    p->Units[1]->setCurrentPrefix(kilo);
    p->Units[1]->fixPrefix(true);
    show(p);
    // Row 5 of a component is its unit. Below it stand the unit group (0), the unit (1), the SI
    // prefix (2), "SI Prefix is fixed" (3) and the centi and hecto permission (4). The tests on
    // units rely on these positions.
    const QModelIndex unitRoot = model()->index(5, 0, model()->index(1, 0, model()->ComponentsIndex));
    const QModelIndex unitName = model()->index(1, 1, unitRoot);
    QWidget* e = open(unitName);
    QComboBox* names = static_cast<QComboBox*>(e);
    QVERIFY(names->findText("foot") >= 0 || names->count() > 1);
    // Takes an entry that differs from the present one, whichever that is: the second if the box
    // opens on the first, otherwise the first. Choosing the present unit again would prove
    // nothing.
    const QString other = names->itemText(names->currentIndex() == 0 ? 1 : 0);
    names->setCurrentText(other);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, unitName);
        return int(p->Units[1]->current() == other.toStdString() ? ewOk : ewNotOk);
    }, ewOk));
    // Kilo and the fixed prefix were set for the old unit and must not carry over to the new one.
    QCOMPARE(p->Units[1]->currentSIPrefix(), noPrefix);
    QVERIFY(!p->Units[1]->hasFixedPrefix());
    QCOMPARE(model()->index(1, 1, unitRoot).data().toString(), other);
    // A prefix chosen: unit and flags kept, the texts follow.
    const QModelIndex prefix = model()->index(2, 1, model()->index(5, 0, model()->index(0, 0, model()->ComponentsIndex)));
    e = open(prefix);
    QComboBox* prefixes = static_cast<QComboBox*>(e);
    // Found by the enum value under PrefixRole, since the texts are short and "m" alone could be
    // read as milli or as metre.
    prefixes->setCurrentIndex(prefixes->findData(int(milli), CLProtoPropertyViewDelegate::PrefixRole));
    commit(e, prefix);
    QCOMPARE(p->Units[0]->currentSIPrefix(), milli);
    QCOMPARE(p->Units[0]->current(), std::string("metre"));
    QCOMPARE(prefix.data().toString(), QStringLiteral("m"));
    // From the prefix cell up to the unit row and across to its value cell: the prefix "m" and the
    // unit "m" together read "mm". The component's summary line has to show the same.
    QCOMPARE(prefix.parent().sibling(5, 1).data().toString(), QStringLiteral("mm"));
    QVERIFY(model()->index(0, 1, model()->ComponentsIndex).data().toString().contains(" mm,"));
    // A group chosen on the "Unit" row itself: its default unit, the rows stay.
    const QModelIndex unitRow = model()->index(5, 1, model()->index(2, 0, model()->ComponentsIndex));
    e = open(unitRow);
    QComboBox* groups = static_cast<QComboBox*>(e);
    QCOMPARE(groups->currentText(), QStringLiteral("Length")); // opens on the component's group
    groups->setCurrentText("Time");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, unitRow);
        return int(p->Units[2]->unitGroupName() == "Time" ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(p->Units[2]->current(), F.Units->unitGroup("Time")->defaultUnitName());
    // Children hang under column 0, so the way back to the group row goes through the label cell
    // of the unit row.
    QCOMPARE(model()->index(0, 1, unitRow.sibling(5, 0)).data().toString(), QStringLiteral("Time"));
    // The unit read before the change is still there for whoever holds it.
    QVERIFY(model()->componentUnit(2));
    // "SI Prefix is fixed" toggled by a double click.
    const QModelIndex fixed = model()->index(3, 1, model()->index(5, 0, model()->index(0, 0, model()->ComponentsIndex)));
    // Clicked on the label and read from the value cell: either cell of the row works the flag.
    QVERIFY(doubleClick(fixed.sibling(3, 0)));
    QVERIFY(p->Units[0]->hasFixedPrefix());
    QCOMPARE(fixed.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestPropertyView::centiHectoClearedRefreshesTexts()
{
    CLProtoProperty* p = F.property("Position");
    // The permission comes before the prefix, since centi belongs to the prefixes that need it.
    p->Units[0]->allowCentiHecto(true);
    p->Units[0]->setCurrentPrefix(centi);
    show(p);
    const QModelIndex component = model()->index(0, 0, model()->ComponentsIndex);
    const QModelIndex unitRoot = model()->index(5, 0, component);
    QCOMPARE(unitRoot.sibling(5, 1).data().toString(), QStringLiteral("cm"));
    std::unique_ptr<QWidget> prefixes(open(model()->index(2, 1, unitRoot)));
    // With centi and hecto allowed the list has 21 entries. The smaller count at the end shows
    // that these two have gone.
    QCOMPARE(static_cast<QComboBox*>(prefixes.get())->count(), 21);
    const QModelIndex allowed = model()->index(4, 1, unitRoot);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        doubleClick(allowed);
        return int(!p->Units[0]->isCentiHectoAllowed() ? ewOk : ewNotOk);
    }, ewOk));
    // Withdrawing the permission also takes away a centi that is in use, so one click changes two
    // things in the unit. The prefix cell, its tool tip, the unit cell and the summary all depend
    // on it and have to follow.
    QCOMPARE(p->Units[0]->currentSIPrefix(), noPrefix);
    QCOMPARE(allowed.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(model()->index(2, 1, unitRoot).data().toString(), QString());
    QCOMPARE(model()->index(2, 1, unitRoot).data(Qt::ToolTipRole).toString(), QStringLiteral(" = 1"));
    // The unit cell and the summary no longer show centimetres.
    QCOMPARE(unitRoot.sibling(5, 1).data().toString(), QStringLiteral("m"));
    QVERIFY(component.sibling(0, 1).data().toString().contains(" m,"));
    // A new editor is opened because the first one was filled while the permission still held.
    std::unique_ptr<QWidget> fewer(open(model()->index(2, 1, unitRoot)));
    QVERIFY(static_cast<QComboBox*>(fewer.get())->count() < 21);
}

void TestPropertyView::switchStates()
{
    CLProtoProperty* scan = F.property("Scan");
    show(scan);
    QSignalSpy root(View.get(), &CLProtoPropertyView::rootSwitchListChanged);
    QSignalSpy independent(View.get(), &CLProtoPropertyView::independentVariableSwitchStateNameChanged);
    // Renamed with blanks: outer ones go, inner runs become one.
    const QModelIndex name = rowIndex("Switch states/Temperature = 1/Name");
    QWidget* e = open(name);
    static_cast<QLineEdit*>(e)->setText("  high   temperature ");
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, name);
        return int(scan->SwitchStates.count("high temperature") ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(rowIndex("Switch states/high temperature = 1/Name").data().toString(), QStringLiteral("high temperature"));
    // A new name concerns just those who show the state's name, so the root switch list is not
    // announced. A new value, further down, sends both signals.
    QCOMPARE(independent.count(), 1);
    QCOMPARE(root.count(), 0);
    // Blanks only reach nothing.
    e = open(rowIndex("Switch states/high temperature = 1/Name"));
    // Nothing is left of the name once the blanks are removed, so the state keeps its old one. No
    // state with an empty name may appear.
    static_cast<QLineEdit*>(e)->setText("   ");
    commit(e, rowIndex("Switch states/high temperature = 1/Name"));
    QVERIFY(scan->SwitchStates.count("high temperature"));
    // Revalued.
    const QModelIndex value = rowIndex("Switch states/high temperature = 1/Value");
    e = open(value);
    static_cast<QSpinBox*>(e)->setValue(300);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, value);
        return int(scan->SwitchStates["high temperature"] == 300 ? ewOk : ewNotOk);
    }, ewOk));
    QVERIFY(rowIndex("Switch states/high temperature = 300").isValid());
    QCOMPARE(root.count(), 1);
    QCOMPARE(independent.count(), 2);
    // Added through the menu action, removed through its row.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        View->AddSwitchAct->trigger();
        return int(scan->SwitchStates.size() == 3 ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(model()->rowCount(model()->SwitchesIndex), 3);
    QCOMPARE(root.count(), 2);
    // The values 0 and 300 are taken, and the added state comes as "State1 = 1", so its value lies
    // in the gap and does not follow the largest one.
    const int row = rowIndex("Switch states/State1 = 1").row();
    QVERIFY(row >= 0);
    // The action learns from its data which state to remove. When a menu is opened
    // buildContextMenu() fills it in; here the test does so itself.
    View->RemoveSwitchAct->setData(row);
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        View->RemoveSwitchAct->trigger();
        return int(scan->SwitchStates.count("State1") ? ewNotOk : ewOk);
    }, ewOk));
    QCOMPARE(model()->rowCount(model()->SwitchesIndex), 2);
    // Called without a menu action: nothing.
    model()->removeSwitchState();
    QCOMPARE(scan->SwitchStates.size(), std::size_t(2));

    // A "No, Yes" switch of an integer without states: rows shown, states replaced.
    CLProtoProperty* flag = F.addProperty("Flag", P::ntInt, P::stScalar, {});
    show(flag);
    QVERIFY(View->isRowHidden(model()->IsDependentVariableSwitchIndex.row(), QModelIndex()));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        View->SetToANoYesSwitchAct->trigger();
        // The whole map is compared, so a state left over or a wrong value would show as well as a
        // missing one.
        return int(flag->SwitchStates == (std::map<std::string, long>{{"No", 0}, {"Yes", 1}}) ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(model()->index(0, 0, model()->SwitchesIndex).data().toString(), QStringLiteral("No = 0"));
    QVERIFY(!View->isRowHidden(model()->IsDependentVariableSwitchIndex.row(), QModelIndex()));
    // Removing the last states hides the role rows again.
    for (int k = 0; k < 2; ++k) {
        // Row 0 both times, because the second state moves up when the first has gone.
        View->RemoveSwitchAct->setData(0);
        View->RemoveSwitchAct->trigger();
    }
    QVERIFY(!flag->isSwitch());
    QVERIFY(View->isRowHidden(model()->IsDependentVariableSwitchIndex.row(), QModelIndex()));
}

void TestPropertyView::switchStateRefusals()
{
    show(F.property("Mode"));
    CLModalAnswerer boxes;
    QSignalSpy root(View.get(), &CLProtoPropertyView::rootSwitchListChanged);
    const QModelIndex value = rowIndex("Switch states/Emission = 1/Value");
    QWidget* e = open(value);
    static_cast<QSpinBox*>(e)->setValue(7);
    // The expected code is ewNotOk: the lambda reports that the value did not become 7, and the
    // check has to agree that the edit was refused.
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        commit(e, value);
        return int(F.property("Mode")->SwitchStates["Emission"] == 7 ? ewOk : ewNotOk);
    }, ewNotOk));
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().Text,
             QStringLiteral("<html>The current switch state <b>Emission = 1</b> is used to index one of the dependent "
                            "variable plot option, therefore the switch value can not be changed. </html>"));
    // Asked of the same cell after the refusal, so that the row does not go on showing the 7 that
    // was typed.
    QCOMPARE(value.data().toLongLong(), 1LL);
    QCOMPARE(root.count(), 0);
    // A size parameter that arrays use cannot become a switch.
    show(F.property("NumberOfLevels"));
    // Seen boxes add up, so the list is emptied before the next refusal to let its first entry be
    // the new one.
    boxes.clear();
    View->AddSwitchAct->trigger();
    QCOMPARE(boxes.seen().size(), 1);
    QCOMPARE(boxes.seen().first().Text,
             QStringLiteral("<html><b>NumberOfLevels</b> is a model array size parameter, and there is at least one "
                            "array which uses it, therefore it cannot be a switch.</html>"));
    // The generators' switch cannot drop a state they use.
    show(F.property("Scan"));
    boxes.clear();
    View->RemoveSwitchAct->setData(rowIndex("Switch states/Energy = 0").row());
    View->RemoveSwitchAct->trigger();
    QCOMPARE(boxes.seen().first().Text,
             QStringLiteral("<html>The current switch state <b>Energy = 0</b> is used to index one of the simulation "
                            "points generators, therefore the switch value can not be changed. </html>"));
    // The spy has run through all three refusals, so none of them may announce a changed switch
    // list.
    QCOMPARE(root.count(), 0);
}

void TestPropertyView::lostStatesLeaveTheConditionRows_data()
{
    QTest::addColumn<QString>("edit");
    QTest::newRow("remove the state") << "remove";
    QTest::newRow("no, yes without its value") << "noyes";
    QTest::newRow("a layout without states") << "layout";
}

void TestPropertyView::lostStatesLeaveTheConditionRows()
{
    QFETCH(QString, edit);
    // Scan disabled while it is in its own state Temperature (= 5), as a switch of its object type
    // and of the root: the core drops both conditions with the value, and the rows must follow.
    CLProtoProperty* scan = F.property("Scan");
    // The value 5 is neither 0 nor 1, so replacing the states by "No = 0" and "Yes = 1" loses it
    // just as removing the state does.
    scan->SwitchStates["Temperature"] = 5;
    scan->DisabledIfSwitchIsInState.emplace("Scan", 5);
    scan->DisabledIfRootSwitchIsInState.emplace("Scan", 5);
    show(scan);
    // Makes sure the rows are there beforehand; otherwise the empty lists at the end would say
    // nothing.
    QVERIFY(rowIndex("Disabled if switch is in state/Scan/Temperature = 5").isValid());
    QVERIFY(rowIndex("Disabled if switch in root is in state/Scan/Temperature = 5").isValid());
    if (edit == "remove") {
        View->RemoveSwitchAct->setData(rowIndex("Switch states/Temperature = 5").row());
        View->RemoveSwitchAct->trigger();
    } else if (edit == "noyes") {
        View->SetToANoYesSwitchAct->trigger();
    } else {
        // The generator of Energy holds the independent switch: without it the switch can end.
        QCOMPARE(F.Repo->removeSimulationPointsGeneratorFromModel("HarmonicOscillator", "Energy"), ewOk);
        // A double cannot have switch states, so this change of type drops them all at once, and
        // with them what the conditions refer to.
        model()->changeNumberType("double");
    }
    QVERIFY(scan->DisabledIfSwitchIsInState.empty() && scan->DisabledIfRootSwitchIsInState.empty());
    // The model must not keep rows for conditions that the property has already lost.
    QCOMPARE(model()->rowCount(model()->DisabledIfSwitchIndex), 0);
    QCOMPARE(model()->rowCount(model()->DisabledRootIfSwitchIndex), 0);
}

void TestPropertyView::disabledIfThroughTheMenu()
{
    CLProtoPhysObjNot* level = F.oscillator()->objectType("Level");
    CLProtoProperty* energy = level->protoProperty("Energy");
    show(energy, level);
    // Energy is disabled while the root switch Mode is Emission (= 1): of Mode only Absorption is
    // offered, and not for "not in state" (one free state); Scan has both of its states free.
    std::unique_ptr<QMenu> menu(View->buildContextMenu(pointOf(model()->DisabledRootIfSwitchIndex)));
    QVERIFY(menu);
    QStringList titles;
    for (QAction* a : menu->actions())
        titles << a->text();
    QCOMPARE(titles, (QStringList{"Disable if switch is in state", "Disable if switch is not in state"}));
    QList<QAction*> ofMode;
    // An offered action carries three strings: the switch, "1" for a switch of the root or "0" for
    // one of the own object type, and the value to record. Mode, 1, 0 thus means: disabled while
    // Mode of the root is 0.
    for (QAction* a : View->AddDisabledIfSwitchActList)
        if (a->data().toStringList().value(0) == "Mode")
            ofMode << a;
    QCOMPARE(ofMode.size(), 1);
    for (QAction* a : View->AddDisabledIfSwitchIsNotActList)
        QCOMPARE(a->data().toStringList().value(0), QStringLiteral("Scan"));
    QAction* absorption = ofMode.front();
    QCOMPARE(absorption->text(), QStringLiteral("Absorption = 0"));
    QCOMPARE(absorption->data().toStringList(), (QStringList{"Mode", "1", "0"}));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        // Called with the action itself, while the menu that offered it still stands. The next
        // menu.reset() may end the action's life.
        View->addDisabledIfSwitchIsInStates(absorption);
        return int(energy->DisabledIfRootSwitchIsInState.size() == 2 ? ewOk : ewNotOk);
    }, ewOk));
    const QModelIndex mode = model()->index(0, 0, model()->DisabledRootIfSwitchIndex);
    // Both conditions stand below one row for Mode, so a switch is listed once however many of its
    // states are recorded.
    QCOMPARE(model()->rowCount(mode), 2);
    // Removed through the value cell of its row.
    const QModelIndex state = model()->index(1, 1, mode);
    // Building the menu over the cell is more than a look at it: the remove action triggered below
    // takes from here which condition is meant. reset() gets the new menu first and then deletes
    // the old one.
    menu.reset(View->buildContextMenu(pointOf(state)));
    QVERIFY(menu && menu->actions().contains(View->RemoveDisabledIfSwitchStateAct));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        View->RemoveDisabledIfSwitchStateAct->trigger();
        return int(energy->DisabledIfRootSwitchIsInState.size() == 1 ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(model()->rowCount(model()->index(0, 0, model()->DisabledRootIfSwitchIndex)), 1);
    // The last one takes its switch row along.
    menu.reset(View->buildContextMenu(pointOf(model()->index(0, 0, model()->index(0, 0, model()->DisabledRootIfSwitchIndex)))));
    View->RemoveDisabledIfSwitchStateAct->trigger();
    QCOMPARE(model()->rowCount(model()->DisabledRootIfSwitchIndex), 0);
    QVERIFY(energy->DisabledIfRootSwitchIsInState.empty());

    // Child types: Level has Transition.
    CLProtoProperty* g = level->protoProperty("Degeneracy");
    // Cleared before show(), so that the child type is free to be offered again.
    g->DisabledIfObjectHasChildOfType.clear();
    show(g, level);
    menu.reset(View->buildContextMenu(pointOf(model()->DisabledIfObjectHasSpecificChildIndex)));
    QVERIFY(menu);
    QCOMPARE(View->AddDisabledIfHasAsChildActList.size(), std::size_t(1));
    ORVANE_VERIFY_EDIT(checkModelRepositoryEdit(*F.Repo, [&] {
        View->addDisabledIfHasAChildOfType(View->AddDisabledIfHasAsChildActList.front());
        return int(g->DisabledIfObjectHasChildOfType.size() == 1 ? ewOk : ewNotOk);
    }, ewOk));
    QCOMPARE(model()->rowCount(model()->DisabledIfObjectHasSpecificChildIndex), 1);
    menu.reset(View->buildContextMenu(pointOf(model()->DisabledIfObjectHasSpecificChildIndex)));
    QVERIFY(!menu || menu->actions().isEmpty()); // all recorded: left out
    menu.reset(View->buildContextMenu(pointOf(model()->index(0, 0, model()->DisabledIfObjectHasSpecificChildIndex))));
    QVERIFY(menu && menu->actions().contains(View->RemoveDisabledIfHasChildAct));
    View->RemoveDisabledIfHasChildAct->trigger();
    QVERIFY(g->DisabledIfObjectHasChildOfType.empty());
    QCOMPARE(model()->rowCount(model()->DisabledIfObjectHasSpecificChildIndex), 0);
    // The heading row remains when its last child has gone; its index has to stay good for the
    // next condition.
    QVERIFY(model()->DisabledIfObjectHasSpecificChildIndex.isValid());
}

void TestPropertyView::menus()
{
    // A switch of the own object type with No (0) and Yes (1), disabled for 0 already.
    CLProtoProperty* sw = F.addProperty("Toggle", P::ntInt, P::stScalar, {});
    sw->SwitchStates = {{"No", 0}, {"Yes", 1}};
    CLProtoProperty* p = F.property("Phase");
    p->DisabledIfSwitchIsInState.emplace("Toggle", 0);
    show(p);
    std::unique_ptr<QMenu> menu(View->buildContextMenu(pointOf(model()->DisabledIfSwitchIndex)));
    QVERIFY(menu);
    QStringList data;
    for (QAction* a : View->AddDisabledIfSwitchActList)
        if (a->data().toStringList().value(0) == "Toggle")
            data << a->data().toStringList().join(',');
    QCOMPARE(data, QStringList{"Toggle,0,1"});
    // With one state left free, "not in state" would say the same as the plain choice, so Toggle
    // must be missing from that list.
    for (QAction* a : View->AddDisabledIfSwitchIsNotActList)
        QVERIFY(a->data().toStringList().value(0) != "Toggle");
    // Without recorded conditions the "not in state" choice names every other state.
    p->DisabledIfSwitchIsInState.clear();
    // The condition was cleared directly in the property, behind the view's back, so the property
    // has to be shown again before the menu is built.
    show(p);
    menu.reset(View->buildContextMenu(pointOf(model()->DisabledIfSwitchIndex)));
    data.clear();
    for (QAction* a : View->AddDisabledIfSwitchIsNotActList)
        if (a->data().toStringList().value(0) == "Toggle")
            data << a->text() + ":" + a->data().toStringList().join(',');
    // Text and data differ on purpose here. Disabled if Toggle is not in "No = 0" means disabled
    // for the remaining value 1, so the action labeled "No = 0" records 1, and the one labeled
    // "Yes = 1" records 0.
    QCOMPARE(data, (QStringList{"No = 0:Toggle,0,1", "Yes = 1:Toggle,0,0"}));
    // The value cell of the condition row offers no submenu.
    menu.reset(View->buildContextMenu(pointOf(model()->DisabledIfSwitchIndex.sibling(model()->DisabledIfSwitchIndex.row(), 1))));
    QVERIFY(!menu || menu->actions().isEmpty());
    // A real property offers no switch action; an integer's state "Value" row offers all three.
    menu.reset(View->buildContextMenu(pointOf(model()->SwitchesIndex)));
    QVERIFY(!menu || !menu->actions().contains(View->AddSwitchAct));
    show(F.property("Mode"));
    const QModelIndex valueRow = rowIndex("Switch states/Emission = 1/Value");
    menu.reset(View->buildContextMenu(pointOf(valueRow)));
    QVERIFY(menu);
    // Compared as a list, so the order of the actions counts as well as their number.
    QCOMPARE(menu->actions(), (QList<QAction*>{View->AddSwitchAct, View->SetToANoYesSwitchAct, View->RemoveSwitchAct}));
    // The menu was opened on the value row, yet the row stored for removal is that of the state
    // above it.
    QCOMPARE(View->RemoveSwitchAct->data().toInt(), valueRow.parent().row());
    menu.reset(View->buildContextMenu(pointOf(model()->SwitchesIndex)));
    QCOMPARE(menu->actions(), (QList<QAction*>{View->AddSwitchAct, View->SetToANoYesSwitchAct}));
}

void TestPropertyView::followsTheTree()
{
    CLPropertyChooser tree;
    connect(&tree, &CLPropertyChooser::ProtoPropertyIsChosen, View.get(), &CLProtoPropertyView::propertyIsChanged);
    // Shown at the start, so that the later checks of isVisible() tell what the chosen property
    // does to it.
    View->show();
    Q_EMIT tree.ProtoPropertyIsChosen(F.property("Frequency"), F.root(), F.oscillator(), F.Repo.get());
    QVERIFY(View->isVisible());
    QCOMPARE(model()->protoProperty(), F.property("Frequency"));
    QCOMPARE(model()->PropertyNameIndex.data().toString(), QStringLiteral("Frequency"));
    // Without a property the view hides, but the model keeps the last one, so the indexes into it
    // stay usable.
    Q_EMIT tree.ProtoPropertyIsChosen(nullptr, F.root(), F.oscillator(), F.Repo.get());
    QVERIFY(!View->isVisible());
    QCOMPARE(model()->protoProperty(), F.property("Frequency")); // content kept
    Q_EMIT tree.ProtoPropertyIsChosen(F.property("Mode"), F.root(), F.oscillator(), F.Repo.get());
    QVERIFY(View->isVisible());
    QCOMPARE(model()->PropertyNameIndex.data().toString(), QStringLiteral("Mode"));
    // A redisplay after a change made elsewhere, only for the property shown.
    F.property("Mode")->setFlag(P::fInternal, true);
    // Mode is on display, so a call for Frequency must not refresh anything: the flag set above
    // still reads as unchecked. The call with the right name then brings it up to date.
    View->updateIfTheCurrentPropertyIs("Frequency");
    QCOMPARE(model()->InternalIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    View->updateIfTheCurrentPropertyIs("Mode");
    QCOMPARE(model()->InternalIndex.data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The rename travels to the tree through the view.
    QSignalSpy names(View.get(), &CLProtoPropertyView::propertyNameChanged);
    model()->renameProperty("Regime");
    QCOMPARE(names.count(), 1);
    // The third argument is the new name. It can be read as a std::string thanks to the metatype
    // declared at the top.
    QCOMPARE(names.at(0).at(2).value<std::string>(), std::string("Regime"));
}

// Supplies main() with the application object that widgets need and runs the test slots.
QTEST_MAIN(TestPropertyView)
#include "tst_propertyview.moc"
