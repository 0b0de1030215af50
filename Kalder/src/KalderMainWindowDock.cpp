// The main window's dock "Model Types", the introductory window and the About boxes.
#include "KalderMainWindow.h"

#include "ModelTypeView.h"
#include "VersionStrings.h"
#include "stringConstants.h"

#include <QCheckBox>
#include <QDockWidget>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTextBrowser>

using namespace QOrvaneNamespace;

namespace {

// Supplies the dock with the model type list, the greeting for new users and the two About boxes.
// fillModelTypeChoiceWind is the entry to the dock: it creates it on the first call, when
// ModelTypeChoiceWindow is still null, and afterwards just hands the current repository to the
// list. User requests travel back as signals of the list to slots of the window, and the window's
// own change signals lead to its update slots. The greeting is an MDI child that a stored setting
// can suppress.
QString versionText()
{
    return fromStdString(OrvaneNamespace::MajorVersion + "." + OrvaneNamespace::MinorVersion + "." +
                         OrvaneNamespace::PatchVersion);
}

} // namespace

// The cast gives null when the list is missing or of another class, so callers test the result.
CLModelTypeView* CLKalderMainWindow::modelTypeView() const
{
    return qobject_cast<CLModelTypeView*>(modelTypeList());
}

// Builds and wires the dock. The caller makes sure that none exists yet: a second call would add
// another dock, and the unique connections would not stop it, because the new list is a different
// sender.
void CLKalderMainWindow::createModelTypeDockWindow()
{
    QDockWidget* dock = new QDockWidget(this);
    dock->setObjectName(QStringLiteral("ModelTypeChoiceWindow"));
    // Created without a parent; setWidget makes the dock its owner.
    CLModelTypeView* view = new CLModelTypeView(nullptr);
    dock->setWidget(view);
    addDockWidget(Qt::LeftDockWidgetArea, dock);
    dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    // Floatable is left out, so the dock can move between the two sides but cannot be detached.
    // Closing it merely hides it, and ModelTypeChoiceWindow stays valid.
    dock->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);

    // By signature, so that the list's requests reach the slots whichever source file defines them.
    const auto unique = Qt::UniqueConnection;
    // Qt compares these signatures as text at run time. A renamed slot or a changed parameter type
    // still compiles, then fails with a warning on the console and a request that goes nowhere.
    // The types are all it compares: two strings in swapped order would go unnoticed.
    connect(view, SIGNAL(modelTypeNameChanged(std::string, std::string)), this,
            SLOT(changeModelTypeName(std::string, std::string)), unique);
    connect(view, SIGNAL(pleaseShowProtoModel(std::string)), this, SLOT(showProtoModel(std::string)), unique);
    connect(view, SIGNAL(pleaseAddProtoModel()), this, SLOT(addNewProtoModel()), unique);
    connect(view, SIGNAL(pleaseRemoveProtoModel(std::string)), this, SLOT(removeProtoModel(std::string)), unique);
    connect(view, SIGNAL(pleaseSaveProtoModel(std::string)), this, SLOT(saveProtoModel(std::string)), unique);
    connect(view, SIGNAL(pleaseCloneProtoModel(std::string)), this, SLOT(cloneProtoModel(std::string)), unique);
    // The list travels as a pointer. Sender and receiver live in the same thread, so the slot runs
    // before the emit returns, while the sender's list still exists; a queued connection would
    // lose that guarantee.
    connect(view, SIGNAL(pleaseGroupModelTypes(std::list<std::string>*)), this,
            SLOT(groupModelTypes(std::list<std::string>*)), unique);
    connect(view, SIGNAL(pleaseAddModelTypeToGroup(std::string, std::string)), this,
            SLOT(addModelTypeToGroup(std::string, std::string)), unique);
    connect(view, SIGNAL(pleaseUngroupModelTypes(std::string)), this, SLOT(ungroupModelTypes(std::string)), unique);
    connect(view, SIGNAL(pleaseRemoveModelTypeFromGroup(std::string, std::string)), this,
            SLOT(removeModelTypeFromGroup(std::string, std::string)), unique);
    connect(view, SIGNAL(pleaseRenameModelTypeGroup(std::string, std::string)), this,
            SLOT(renameModelTypeGroup(std::string, std::string)), unique);
    // The flag carries the requested state, so the slot need not work out a toggle from the
    // current one.
    connect(view, SIGNAL(pleaseChangeMainModelState(std::string, bool)), this,
            SLOT(changeMainModelState(std::string, bool)), unique);
    connect(view, SIGNAL(pleaseChangeOutDatedModelState(std::string, bool)), this,
            SLOT(changeOutDatedModelState(std::string, bool)), unique);
    // The window listens to itself: code that changes a repository emits the matching signal, and
    // the update slot runs within that emit. Each of the three signals has its own update slot.
    connect(this, SIGNAL(modelTypesMayBeChanged()), this, SLOT(updateIfRepositoryChanged()), unique);
    connect(this, SIGNAL(unitsMayBeChanged()), this, SLOT(updateIfUnitRepositoryChanged()), unique);
    connect(this, SIGNAL(statisticsMayBeChanged()), this, SLOT(updateIfStatisticRepositoryChanged()), unique);

    dock->setWindowTitle(tr("Model Types"));
    // From here on fillModelTypeChoiceWind finds the dock and does not build another.
    ModelTypeChoiceWindow = dock;
    dock->hide();
    // In the constructor the main window is not visible yet, so this just marks the dock to appear
    // together with it.
    dock->show();
    dock->repaint();
}

// Brings the dock in line with the current repository and makes it usable. The constructor calls
// it even when the start has failed, before anything is opened, so ModRep is handed on without a
// test for null.
void CLKalderMainWindow::fillModelTypeChoiceWind()
{
    // The constructor sets the pointer to null just before its call, which makes the first call
    // the one that creates the dock.
    if (!ModelTypeChoiceWindow)
        createModelTypeDockWindow();
    if (CLModelTypeView* view = modelTypeView())
        view->addRepository(ModRep);
    // Goes through the plain widget pointer, so the list is enabled even if the cast in
    // modelTypeView gives null.
    if (QWidget* list = modelTypeList())
        list->setEnabled(true);
    ModelTypeChoiceWindow->setEnabled(true);
    if (ModelTypeChoiceWindow->layout()) {
        ModelTypeChoiceWindow->layout()->setEnabled(true);
        ModelTypeChoiceWindow->layout()->update();
    }
    // Brings the dock back if the user had closed it.
    ModelTypeChoiceWindow->show();
}

// Shows the greeting unless the user has turned it off. MdiArea must exist, and the constructor
// calls this just when the start succeeded.
void CLKalderMainWindow::showFirstUserWindow()
{
    // Starts as false, so the greeting appears if the settings leave the value untouched.
    bool doNotShow = false;
    getMiscellaneousOptionFromSettings(&doNotShow);
    if (doNotShow)
        return;
    // Neither widget gets a parent here. setWidget passes the browser to the subwindow and
    // addSubWindow passes that to the area, so the area's deletion takes both along.
    QTextBrowser* browser = new QTextBrowser;
    QMdiSubWindow* sub = new QMdiSubWindow;
    sub->setWidget(browser);
    MdiArea->addSubWindow(sub);
    // The addresses are placeholders until the product's home page exists.
    browser->setHtml(
        tr("<html><body><p><center> <font face=bold size=11>For new users.</font></center></p> <font size=4> <p>"
           "Before you start, we recommend reading the User Manual and working through the demo movies on the "
           "<a href=\"https://orvane.invalid/\">Orvane home page</a>: getting a simulation or a fit running "
           "from an empty project page may not be self-evident. Each movie carries short remarks on every step "
           "it shows. <b>New demos are being made</b>, so please visit the page regularly. The demos available "
           "now cover these topics:"
           "<ol>"
           "<li>Examples of different spectra<ul>"
           "<li><a href=\"https://orvane.invalid/demos/spectra-1.html\">A two-level absorption line</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/spectra-2.html\">Emission lines with Gaussian "
           "broadening</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/spectra-3.html\">A spectrum on a sloping "
           "background</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/spectra-4.html\">Several spectra of one sample</a></li>"
           "</ul></li>"
           "<li>Reading data sets from files<ul>"
           "<li><a href=\"https://orvane.invalid/demos/data-1.html\">One data set from a text file</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/data-2.html\">Several data sets at once</a></li>"
           "</ul></li>"
           "<li>Parameters<ul>"
           "<li><a href=\"https://orvane.invalid/demos/parameters-1.html\">Fixing and freeing parameters</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/parameters-2.html\">Ranges and limits</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/parameters-3.html\">Linked parameters</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/parameters-4.html\">Units and SI prefixes</a></li>"
           "</ul></li>"
           "<li>Transformation matrix operations<ul>"
           "<li><a href=\"https://orvane.invalid/demos/matrices-1.html\">Building a transformation "
           "matrix</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/matrices-2.html\">Repetition matrices</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/matrices-3.html\">Correlation matrices</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/matrices-4.html\">Applying a matrix to a parameter "
           "set</a></li>"
           "</ul></li>"
           "<li>Miscellaneous<ul>"
           "<li><a href=\"https://orvane.invalid/demos/misc-1.html\">Arranging the windows</a></li>"
           "<li><a href=\"https://orvane.invalid/demos/misc-2.html\">Saving and reopening a project</a></li>"
           "</ul></li>"
           "<li>Fitting<ul>"
           "<li><a href=\"https://orvane.invalid/demos/fitting-1.html\">A first fit</a></li>"
           "</ul></li>"
           "<li>Models<ul>"
           "<li><a href=\"https://orvane.invalid/demos/models-1.html\">Defining a model type</a></li>"
           "</ul></li>"
           "</ol>%1</p> </font> </body> </html>")
            .arg(QString()));
    // A child of the browser without a layout, so it lies over the text in the top left corner. It
    // is added before the window is shown; a child added to a visible parent would stay hidden
    // until its own show().
    QCheckBox* doNotShowAgain = new QCheckBox(QStringLiteral("Do not show this again."), browser);
    // toggled fires in both directions, so removing the tick stores false again.
    connect(doNotShowAgain, &QCheckBox::toggled, this, &CLKalderMainWindow::setMiscellaneousOptionFromSettings,
            Qt::UniqueConnection);
    browser->setOpenLinks(true);
    // Web links go to the system's browser instead of replacing the page shown here. This takes
    // effect only while opening links is enabled at all, as the line above ensures.
    browser->setOpenExternalLinks(true);
    // Closing the subwindow schedules its deletion along with the browser and the check box.
    // closeAllForms allows for this by holding guarded pointers.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowTitle(QStringLiteral("For new users"));
    browser->showMaximized();
}

void CLKalderMainWindow::showAbout()
{
    const QString version = versionText();
    // The title takes the version as plain text, but the body is HTML, so the inserted strings are
    // escaped: a "<" or "&" in the system name would otherwise be read as markup. The three values
    // are filled in by one arg call, so a "%2" inside the first is not replaced by the second.
    QMessageBox::about(
        this, tr("Orvane Kalder %1").arg(version),
        tr("<html><body><p><center> <font face=bold size=11>About Orvane Kalder</font></center></p><font size=4>"
           "<p><center>Version %1</center></p>"
           "<p><center> <font face=bold size=4>compiled for system: %2</font></center></p>"
           "<p>Orvane Kalder is the model type editor of the Orvane suite. It defines the model types, the unit "
           "repositories and the statistic repositories that the suite's simulation and fitting program works "
           "with.</p>"
           "<p>Publications that use results of the Orvane suite are asked to cite: %3</p>"
           "<p>The program is provided as is, without warranty of any kind; the licence text that comes with "
           "the installation gives the terms of its use.</p>"
           "<p>The program is built with the Qt toolkit; Help, About Qt names the toolkit's version and "
           "licensing.</p>"
           "<p>Questions and reports are welcome at the contact address given in the documentation of the "
           "installation.</p>"
           "</font></body></html>")
            .arg(version.toHtmlEscaped(), fromStdString(OrvaneNamespace::OperatingSystemAndVersion).toHtmlEscaped(),
                 fromStdString(OrvaneNamespace::OrvaneArticleOn_arXiv).toHtmlEscaped()));
}

// Qt supplies the text and its own version; the string here is just the window title.
void CLKalderMainWindow::showAboutQt() { QMessageBox::aboutQt(this, QStringLiteral("Qt used by Orvane Kalder")); }
