// The "SR Dose Report" dialog without a display: opened read-only by the viewer on each projection dose
// report, opened editable on its own, and the module text dialog that its module buttons open.
#include "app/CMainFrame.h"
#include "app/CVeltrascopeApp.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CFolderDialog.h"
#include "app/folder/CReportFile.h"
#include "app/ui/CDcmSRUI_DoseReportEditDlg.h"
#include "app/ui/CDcmSRUI_FreeTextDlg.h"
#include "app/ui/CHeaderRowsModel.h"
#include "app/ui/CHeaderView.h"
#include "app/ui/CRibbonBar.h"
#include "app/ui/DarkLook.h"
#include "app/view/CViewMgr.h"
#include "app/view/DoseReportControlIds.h"
#include "app/view/IReportFilePicker.h"
#include "dicom/objects/DcmObjValueFormat.h"
#include "platform/PlatformSinks.h"

#include "KeyTipBadges.h"

#include <QApplication>
#include <QClipboard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTableView>
#include <QTreeWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace ViewManagement::DoseReportIds;
using Dicom::DicomObjects::FormatDecimalString;
using Dicom::DicomSR::CDcmSR_DoseReport;
using ViewManagement::CDoseReportEditCore;
using UI::CDcmSRUI_DoseReportEditDlg;

namespace {

// Root of the shared test files, set at build time; the tests use its dose-reports and pydicom
// subfolders.
const QString kTestData = QStringLiteral(VELTRASCOPE_TESTDATA);

// Reads the CString's bytes as UTF-8, the encoding in which the dialog's Qt texts are compared
// with the model's.
QString ToQt(const CString& text)
{
    return QString::fromUtf8(text.GetString());
}

// Runs action on the first modal dialog of type T once it is up, inside its modal loop.
template <class T>
void WhenModal(std::function<void(T&)> action)
{
    // The test's call to exec() or Select blocks inside a modal loop, so the action can only run
    // from a timer event inside that loop. The timer polls every 10 ms, has no parent and stops
    // and deletes itself on the first match. It stops before the action runs, so a modal loop that
    // the action starts does not run the action a second time. If no dialog of type T appears, the
    // timer keeps polling.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            action(*dialog);
        }
    });
    timer->start();
}

// An id whose control is not a line edit, combo box or label gives a marker text that names the
// id, so a comparison fails with that id in its message instead of dereferencing null.
QString TextOf(CDcmSRUI_DoseReportEditDlg& dialog, int id)
{
    QWidget* widget = dialog.Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QString("<no text control %1>").arg(id);
}

// An empty list when the id maps to no list widget.
QStringList LinesOf(CDcmSRUI_DoseReportEditDlg& dialog, int id)
{
    QStringList lines;
    auto* list = qobject_cast<QListWidget*>(dialog.Control(id));
    for (int i = 0; list && i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

// Does nothing when the id maps to no button; the missing control then shows up as a value that
// did not change.
void Click(CDcmSRUI_DoseReportEditDlg& dialog, int id)
{
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id)))
        button->click();
}

// Types text key by key; a letter outside ASCII comes as the key event of a keyboard layout that has it.
void TypeKeys(QWidget* widget, const QString& text)
{
    // ASCII letters go through keyClick; any other letter is sent as Key_unknown with the letter
    // as the event's text, which a line edit inserts just as it would for a layout that has the
    // key.
    for (QChar letter : text) {
        if (letter.unicode() < 0x80)
            QTest::keyClick(widget, letter.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, ::Qt::Key_unknown, QString(letter), ::Qt::NoModifier);
    }
}

void Type(CDcmSRUI_DoseReportEditDlg& dialog, int id, const QString& text)
{
    auto* edit = qobject_cast<QLineEdit*>(dialog.Control(id));
    if (!edit)
        return;
    // Select all and Delete clear the old text through the key path, so length limits act on the
    // new text as they would on typed text; Type with "" only clears the field.
    edit->selectAll();
    QTest::keyClick(edit, ::Qt::Key_Delete);
    TypeKeys(edit, text);
}

// Chooses a line of a drop-down list as the user does, and closes it.
void Choose(CDcmSRUI_DoseReportEditDlg& dialog, int id, int index)
{
    auto* combo = qobject_cast<QComboBox*>(dialog.Control(id));
    if (!combo)
        return;
    // setCurrentIndex alone does not emit activated, the signal Qt sends only for a user's choice,
    // so the signal is emitted by hand after the popup is closed.
    combo->hidePopup();
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

bool Shown(CDcmSRUI_DoseReportEditDlg& dialog, int id)
{
    // isHidden rather than isVisible: a control that was not hidden counts as shown even before
    // the dialog itself is on screen.
    QWidget* widget = dialog.Control(id);
    return widget && !widget->isHidden();
}

bool Enabled(CDcmSRUI_DoseReportEditDlg& dialog, int id)
{
    QWidget* widget = dialog.Control(id);
    return widget && widget->isEnabled();
}

// The filter fields and index that the dialog shows for the event's filter at index, or none.
struct FilterShown {
    // Texts in the order the dialog shows them: the index, the type and material meanings, and the
    // minimum and maximum thickness.
    QString index, type, material, minimum, maximum;
};

FilterShown Expected(const Dicom::DicomSR::CDcmSR_tid10003* event, int index)
{
    // A null event, or an index that has no filter such as -1, gives the placeholders the dialog
    // shows for an empty filter list: empty texts and "0" for both thicknesses.
    const auto* filter = event ? event->m_sourceData.m_filters.GetAtIndex(index) : nullptr;
    if (!filter)
        return {"", "", "", "0", "0"};
    // Codes are turned into their meanings with CodeMeaning and thicknesses are formatted with
    // FormatDecimalString, so the comparison is of the exact texts and not of numbers.
    return {QString::number(index), ToQt(CDoseReportEditCore::CodeMeaning(Dicom::DicomSR::DCMR_FILTER_TYPES, filter->m_filterType)),
            ToQt(CDoseReportEditCore::CodeMeaning(Dicom::DicomSR::DCMR_FILTER_MATERIALS, filter->m_filterMaterial)),
            ToQt(FormatDecimalString(filter->m_thicknessMinimum)), ToQt(FormatDecimalString(filter->m_thicknessMaximum))};
}

FilterShown Shown(CDcmSRUI_DoseReportEditDlg& dialog)
{
    return {TextOf(dialog, kFilterIndex), TextOf(dialog, kFilterTypeText), TextOf(dialog, kFilterMaterialText),
            TextOf(dialog, kThicknessMinimum), TextOf(dialog, kThicknessMaximum)};
}

// Null when no screen has that name; the screens come from the platform the test runs on.
QScreen* ScreenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens()) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// The rectangle of a widget in screen coordinates.
QRect OnScreen(const QWidget& widget)
{
    // mapToGlobal of the top-left corner plus the widget's size, for comparing with a screen's
    // availableGeometry.
    return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size());
}

// A report with three entries in each list; the first event has three filters, all of them defined.
void FillThreeOfEach(CDcmSR_DoseReport& report)
{
    using namespace Dicom::DicomSR;
    for (int i = 0; i < 3; ++i) {
        report.m_tid10001.AddObserver()->m_deviceObserver.m_deviceObserverName = "Observer " + std::to_string(i);
        report.m_tid10001.m_accumulatedDose.AddCalibration()->m_calibrationFactor = 1.0 + i;
        CDcmSR_tid10003* event = report.m_tid10001.AddEvent();
        event->m_irradiationEventUid = "1.2.3." + std::to_string(i);
        if (i == 0) {
            for (int f = 0; f < 3; ++f)
                event->m_sourceData.AddFilter(1, 2, 0.1 * (f + 1), 0.2 * (f + 1));
        }
    }
}

// Records whether each pick was for a save and answers with chosen; an empty chosen acts as a
// cancelled pick and returns false.
class TemporaryFilePicker : public ViewManagement::IReportFilePicker {
public:
    bool PickReportFile(bool save, std::string& path) override
    {
        saves.push_back(save);
        path = chosen;
        return !chosen.empty();
    }
    std::string chosen;
    std::vector<bool> saves;
};

}  // namespace

class CDcmSRUI_DoseReportEditDlgTest : public QObject {
    Q_OBJECT

private:
    // Answers every folder pick with IDCANCEL, so no folder dialog waits for input during a test.
    class CancellingPicker : public FolderManagement::IFolderPicker {
    public:
        int PickFolder(const std::string&, const std::string&, std::string&) override { return IDCANCEL; }
    };

    QTemporaryDir config_;
    // Each message box text, in order; the sink answers every box with IDOK.
    std::vector<std::string> messages_;
    CancellingPicker folderPicker_;
    // Checks run inside modal lambdas, where a failed QVERIFY would return from the lambda only
    // and leave the dialog open, so they collect failures here and the test slot asserts on them
    // after exec() returns.
    QStringList failures_;

    void Check(bool condition, const QString& what)
    {
        if (!condition)
            failures_ << what;
    }
    void CheckEqual(const QString& shown, const QString& expected, const QString& what)
    {
        if (shown != expected)
            failures_ << QString("%1: shown \"%2\", expected \"%3\"").arg(what, shown, expected);
    }

    // Returns null when InitInstance fails. The folder picker is installed after start-up, and a
    // few rounds of pending events run so that work queued during start-up is done before the test
    // looks at the files.
    std::unique_ptr<CVeltrascopeApp> Start(const QString& commandLine)
    {
        auto application = std::make_unique<CVeltrascopeApp>();
        if (!application->InitInstance(commandLine.toStdString()))
            return nullptr;
        FolderManagement::CFolderDialog::SetPicker(&folderPicker_);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return application;
    }

    // Null when no file has that name or when the file with that name is not a CReportFile.
    static FolderManagement::CReportFile* FindReport(CVeltrascopeApp& application, const QString& name)
    {
        std::vector<FolderManagement::CDicomFileBase*> files;
        application.GetFolderManager()->GetFiles(files);
        for (FolderManagement::CDicomFileBase* file : files) {
            if (QString::fromStdString(file->GetName()) == name)
                return dynamic_cast<FolderManagement::CReportFile*>(file);
        }
        return nullptr;
    }

    // Posts the same command as choosing a file; the tests count the dialog as opened as soon as
    // this returns, so a WhenModal for it must be set up first.
    static void Select(CVeltrascopeApp& application, int id)
    {
        Command::CCmdSelectFile select;
        select.fileId = id;
        application.GetViewManager()->PostCommand(&select);
    }

    // What the read-only dialog shows against the report's fields as the model holds them now.
    void CheckReadOnlyDialog(CDcmSRUI_DoseReportEditDlg& dialog, const CDcmSR_DoseReport& report)
    {
        using namespace Dicom::DicomSR;
        CheckEqual(dialog.windowTitle(), "SR Dose Report", "caption");
        // Controls that only editing needs, and Cancel, must all be hidden.
        for (int id : {kObserverAdd, kObserverRemove, kEventAdd, kEventRemove, kFilterAdd, kCalibrationAdd, kGridAdd,
                       kDoseSourceRemove, kIrrEventUidNew, kDevObsUidNew, kSopCommonModule, kLoadFromFile, kSaveToFile,
                       kSetModifiedOnExit, kTargetRegionCombo, kReferencePointCombo, kCancel})
            Check(!Shown(dialog, id), QString("control %1 is visible in the read-only dialog").arg(id));
        Check(Shown(dialog, kExit), "Exit is hidden");
        Check(qobject_cast<QLineEdit*>(dialog.Control(kKvp))->isReadOnly(), "KVP can be typed into");

        const CDcmSR_tid10001& root = report.m_tid10001;
        const CDcmSR_tid10004& totals = root.m_accumulatedDose.m_projectionDose;
        CheckEqual(TextOf(dialog, kProcedureReported), ToQt(CDoseReportEditCore::CodeMeaning(DCMR_CONCEPT_NAMES, root.m_procedureReported)), "procedure");
        // Each total's control paired with the model's value, formatted the way the dialog formats
        // decimals.
        const struct {
            int id;
            double value;
        } numbers[] = {{kDoseAreaProductTotal, totals.m_doseAreaProductTotal},
                       {kFluoroDoseAreaProductTotal, totals.m_fluoroDoseAreaProductTotal},
                       {kAcquisitionDoseAreaProductTotal, totals.m_acquisitionDoseAreaProductTotal},
                       {kDoseRpTotal, totals.m_doseRpTotal},
                       {kFluoroDoseRpTotal, totals.m_fluoroDoseRpTotal},
                       {kAcquisitionDoseRpTotal, totals.m_acquisitionDoseRpTotal},
                       {kTotalFluoroTime, totals.m_totalFluoroTime},
                       {kTotalAcquisitionTime, totals.m_totalAcquisitionTime}};
        for (const auto& number : numbers)
            CheckEqual(TextOf(dialog, number.id), ToQt(FormatDecimalString(number.value)), QString("total %1").arg(number.id));
        // A coded reference point, when its code is not 0, is shown by its meaning; otherwise the
        // free text is shown.
        const QString reference = totals.m_referencePoint != 0
                                      ? ToQt(CDoseReportEditCore::CodeMeaning(DCMR_REFERENCE_POINTS, totals.m_referencePoint))
                                      : ToQt(totals.m_referencePointText);
        CheckEqual(TextOf(dialog, kReferencePointText), reference, "reference point");
        QStringList sources;
        // GetNext returns the current entry and moves the position on; a null position ends the
        // list.
        for (POSITION position = root.m_sourcesOfDose.GetHeadPosition(); position;)
            sources << ToQt(CDoseReportEditCore::CodeMeaning(DCMR_DOSE_SOURCES, root.m_sourcesOfDose.GetNext(position)));
        Check(LinesOf(dialog, kDoseSourceList) == sources, "sources of dose");

        // Observers: the first, then each in turn.
        const int observers = root.m_observers.GetCount();
        // On each observer, ">" is enabled except on the last one; the click on the last does
        // nothing because the button is disabled.
        for (int i = 0; i < observers; ++i) {
            const CDcmSR_tid1004& device = root.m_observers.GetAtIndex(i)->m_deviceObserver;
            CheckEqual(TextOf(dialog, kObserverIndex), QString::number(i), "observer index");
            CheckEqual(TextOf(dialog, kDevObsUid), ToQt(device.m_deviceObserverUid), "observer UID");
            CheckEqual(TextOf(dialog, kDevObsName), ToQt(device.m_deviceObserverName), "observer name");
            CheckEqual(TextOf(dialog, kDeviceRoleText), ToQt(CDoseReportEditCore::CodeMeaning(DCMR_DEVICE_ROLES, device.m_deviceRole)), "role");
            Check(Enabled(dialog, kObserverNext) == (i < observers - 1), "observer >");
            Click(dialog, kObserverNext);
        }
        // With no observers the index field is empty.
        if (observers == 0)
            CheckEqual(TextOf(dialog, kObserverIndex), "", "no observer");

        // Events: the first and its filters, then step to the last.
        const int events = root.m_events.GetCount();
        // On opening, the dialog is on event 0: "<" is disabled, and ">" is enabled only when
        // there is a second event.
        Check(Enabled(dialog, kEventNext) == (events > 1), "event > on the first event");
        Check(!Enabled(dialog, kEventPrev), "event < on the first event");
        for (int i = 0; i < events; ++i) {
            const CDcmSR_tid10003* event = root.m_events.GetAtIndex(i);
            CheckEqual(TextOf(dialog, kEventIndex), QString::number(i), "event index");
            CheckEqual(TextOf(dialog, kIrrEventUid), ToQt(event->m_irradiationEventUid), "event UID");
            CheckEqual(TextOf(dialog, kEventDoseAreaProduct), ToQt(FormatDecimalString(event->m_doseAreaProduct)), "event DAP");
            CheckEqual(TextOf(dialog, kEventDoseRp), ToQt(FormatDecimalString(event->m_sourceData.m_doseRp)), "event dose RP");
            CheckEqual(TextOf(dialog, kKvp), ToQt(FormatDecimalString(event->m_sourceData.m_kvp)), "KVP");
            CheckEqual(TextOf(dialog, kTargetRegionText), ToQt(CDoseReportEditCore::CodeMeaning(DCMR_ANATOMIC_REGIONS, event->m_targetRegion)), "target region");
            CheckEqual(TextOf(dialog, kEventTypeText), ToQt(CDoseReportEditCore::CodeMeaning(DCMR_EVENT_TYPES, event->m_irradiationEventType)), "event type");
            const int filters = event->m_sourceData.m_filters.GetCount();
            // At least one pass per event, so an event without filters is checked against the
            // empty placeholders of Expected(event, -1).
            for (int f = 0; f < std::max(filters, 1); ++f) {
                const FilterShown expected = Expected(event, filters ? f : -1);
                const FilterShown shown = Shown(dialog);
                CheckEqual(shown.index, expected.index, "filter index");
                CheckEqual(shown.type, expected.type, "filter type");
                CheckEqual(shown.material, expected.material, "filter material");
                CheckEqual(shown.minimum, expected.minimum, "filter minimum");
                CheckEqual(shown.maximum, expected.maximum, "filter maximum");
                // On the last filter ">" is disabled and the click does nothing.
                Click(dialog, kFilterNext);
            }
            // Back to the first filter: stepping the event shows the next event's first filter anyway.
            if (i == events - 1) {
                Check(!Enabled(dialog, kEventNext), "event > on the last event");
                Check(Enabled(dialog, kEventPrev) == (events > 1), "event < on the last event");
            }
            Click(dialog, kEventNext);
        }
        // With no events the event fields are disabled.
        if (events == 0)
            Check(!Enabled(dialog, kIrrEventUid), "event group enabled without events");
    }

private slots:
    void initTestCase()
    {
        // Settings and DICOMDIR dumps go to a temporary folder, away from the user's own files.
        qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
        qputenv("XDG_CACHE_HOME", config_.path().toUtf8());
        UI::DarkLook::Apply(*qApp);
        // Records each message box text and answers IDOK, so no box waits for input.
        PlatformSinks::SetMessageBoxSink([this](const std::string& text, UINT) {
            messages_.push_back(text);
            return IDOK;
        });
    }

    // An empty function takes the sink away before the test object, which the lambda captures, is
    // destroyed.
    void cleanupTestCase() { PlatformSinks::SetMessageBoxSink({}); }

    void init()
    {
        // Runs before each test function and each data row, so messages and failures count for
        // that test alone.
        messages_.clear();
        failures_.clear();
    }

    void theViewerShowsEachProjectionReport_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("closeWithEscape");
        // closeWithEscape varies between rows, so the dialog is closed both with Escape and with
        // Exit.
        QTest::newRow("radiography") << "DX-RDSR-Canon_CXDI.dcm" << false;
        QTest::newRow("two reports' content") << "Dual-RDSR-DX.dcm" << true;
        QTest::newRow("mammography") << "MG-RDSR-Hologic_2D.dcm" << false;
        QTest::newRow("fluoroscopy GE") << "RF-RDSR-GE.dcm" << true;
        QTest::newRow("fluoroscopy Philips") << "RF-RDSR-Philips_Allura.dcm" << false;
    }

    void theViewerShowsEachProjectionReport()
    {
        QFETCH(QString, file);
        QFETCH(bool, closeWithEscape);
        QVERIFY2(QFile::exists(kTestData + "/dose-reports/" + file), qPrintable("missing shared test file " + file));
        QTemporaryDir folder;
        // CT_small.dcm is named with FL= so that the viewer starts on an image; the report in the
        // same folder is selected afterwards.
        QVERIFY(QFile::copy(kTestData + "/pydicom/CT_small.dcm", folder.path() + "/CT_small.dcm"));
        QVERIFY(QFile::copy(kTestData + "/dose-reports/" + file, folder.path() + "/" + file));
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        FolderManagement::CReportFile* reportFile = FindReport(*application, file);
        QVERIFY(reportFile);

        int opened = 0;
        auto look = [&](CDcmSRUI_DoseReportEditDlg& dialog) {
            ++opened;
            // A screenshot is taken only for the Philips row.
            if (file.startsWith("RF-RDSR-Philips")) {
                const QString screenshot =
                    QDir(QCoreApplication::applicationDirPath()).filePath("dose-report-dialog.png");
                Check(dialog.grab().save(screenshot), "screenshot not written");
            }
            CheckReadOnlyDialog(dialog, *reportFile->GetReport());
            if (closeWithEscape)
                QTest::keyClick(&dialog, ::Qt::Key_Escape);
            else
                Click(dialog, kExit);
        };
        // Set up before Select, because Select returns only after the dialog has been closed
        // inside its own modal loop.
        WhenModal<CDcmSRUI_DoseReportEditDlg>(look);
        Select(*application, reportFile->GetId());
        QCOMPARE(opened, 1);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(reportFile->IsDoseReport());
        // The header dump of the report stays whole under the dialog.
        auto* header = application->GetMainFrame()->findChild<UI::CHeaderView*>("HeaderView");
        // The report's header dump must still have more than 20 rows after the dialog has closed.
        QVERIFY(header && header->GetModel()->rowCount() > 20);

        // Selecting the same file once more opens the dialog again.
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& dialog) {
            ++opened;
            Click(dialog, kExit);
        });
        Select(*application, reportFile->GetId());
        QCOMPARE(opened, 2);
        // Neither opening nor closing may raise a message box.
        QVERIFY(messages_.empty());
    }

    // A projection dose report's dialog closed with Escape leaves the focus in the "Files" tree, where Down goes on
    // to the next file: named with FL= at start-up as when chosen in the tree with the keys. With the left pane
    // hidden the focus is where a user can see it, in the header list.
    void escapeLeavesTheFocusInTheFilesTree_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<bool>("namedAtStartUp");
        QTest::newRow("named with FL=") << "" << true;
        QTest::newRow("chosen in the tree") << "" << false;
        QTest::newRow("named with FL=, left pane hidden") << " LP=H" << true;
    }

    void escapeLeavesTheFocusInTheFilesTree()
    {
        QFETCH(QString, options);
        QFETCH(bool, namedAtStartUp);
        QTemporaryDir folder;
        // In the tree the names sort as a, b, c, which puts the dose report b between two reports
        // that are not dose reports.
        const std::pair<const char*, const char*> files[] = {
            {"a.dcm", "ESR_non-dose.dcm"}, {"b.dcm", "RF-RDSR-GE.dcm"}, {"c.dcm", "ESR_non-dose.dcm"}};
        for (const auto& [name, source] : files)
            QVERIFY(QFile::copy(kTestData + "/dose-reports/" + source, folder.filePath(name)));
        int closed = 0;
        // Set up before Start: with FL= naming b.dcm the dialog opens during start-up.
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&closed](CDcmSRUI_DoseReportEditDlg& dialog) {
            ++closed;
            QTest::keyClick(&dialog, ::Qt::Key_Escape);
        });
        // options carries its own leading blank, as in " LP=H", and is appended after the file
        // name.
        auto application = Start("FL=" + folder.path() + (namedAtStartUp ? "/b.dcm" : "") + options);
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        auto* tree = frame->findChild<QTreeWidget*>("FolderTree");
        QVERIFY(tree);
        if (!namedAtStartUp) {
            QApplication::setActiveWindow(frame);
            QVERIFY(QTest::qWaitForWindowActive(frame));
            // F6 must move the focus into the tree; two Downs from there go to a.dcm and then to
            // b.dcm, which opens the dialog.
            QTest::keyClick(frame, ::Qt::Key_F6);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
            for (const char* name : {"a.dcm", "b.dcm"}) {
                QTest::keyClick(QApplication::focusWidget(), ::Qt::Key_Down);
                QCOMPARE(tree->currentItem()->text(0), QString(name));
            }
        }
        QCOMPARE(closed, 1);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        // The offscreen platform leaves no window active when the dialog goes, where a desktop's window manager
        // gives the activation back to the viewer's window.
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        // Only the row with options hides the left pane, and there the focus must be in the header
        // list.
        if (!options.isEmpty()) {
            auto* header = frame->findChild<UI::CHeaderView*>("HeaderView");
            QVERIFY(header);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(header->GetList()));
            return;
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tree));
        // Down from b.dcm lands on c.dcm, and closed stays at 1 because c.dcm opens no dialog.
        QTest::keyClick(QApplication::focusWidget(), ::Qt::Key_Down);
        const FolderManagement::CDicomFileBase* current = application->GetFolderManager()->GetCurrentFile();
        QVERIFY(current);
        QCOMPARE(QString::fromStdString(current->GetName()), QString("c.dcm"));
        QCOMPARE(closed, 1);
        QVERIFY(messages_.empty());
    }

    void anotherStructuredReportOpensNoDialog()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(kTestData + "/pydicom/CT_small.dcm", folder.path() + "/CT_small.dcm"));
        QVERIFY(QFile::copy(kTestData + "/dose-reports/ESR_non-dose.dcm", folder.path() + "/ESR_non-dose.dcm"));
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        FolderManagement::CReportFile* reportFile = FindReport(*application, "ESR_non-dose.dcm");
        QVERIFY(reportFile);
        bool opened = false;
        // A guard timer of its own, deleted after a 50 ms wait, instead of WhenModal, whose timer
        // would keep polling when no dialog appears; any dialog it finds is rejected so the test
        // cannot hang.
        auto* guard = new QTimer;
        connect(guard, &QTimer::timeout, [&opened] {
            if (auto* dialog = qobject_cast<CDcmSRUI_DoseReportEditDlg*>(QApplication::activeModalWidget())) {
                opened = true;
                dialog->reject();
            }
        });
        guard->start(10);
        Select(*application, reportFile->GetId());
        QTest::qWait(50);
        delete guard;
        QVERIFY(!opened);
        QVERIFY(!reportFile->IsDoseReport());
    }

    void aLongTextIsShownWholeAndTypingStopsAtTheLimit()
    {
        CDcmSR_DoseReport report;
        // 70 letters, more than the 64 that a field takes, with a second observer to step to.
        const QString longName(70, 'L');
        report.m_tid10001.AddObserver()->m_deviceObserver.m_deviceObserverName = longName.toStdString();
        report.m_tid10001.AddObserver();
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(true);
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            CheckEqual(TextOf(shown, kDevObsName), longName, "long name");
            // After 64 typed letters the extra "xyz" must be refused by the field.
            Type(shown, kDevObsManufacturer, QString(64, 'm'));
            QTest::keyClicks(qobject_cast<QLineEdit*>(shown.Control(kDevObsManufacturer)), "xyz");
            CheckEqual(TextOf(shown, kDevObsManufacturer), QString(64, 'm'), "typing past 64");
            // The report's longer text is refused when applied, with the class library's message.
            Click(shown, kObserverNext);
            // The 70-letter name is refused when applied, so the index stays at 0 until the name
            // is shortened.
            CheckEqual(TextOf(shown, kObserverIndex), "0", "step with a long text");
            Type(shown, kDevObsName, "Short");
            Click(shown, kObserverNext);
            CheckEqual(TextOf(shown, kObserverIndex), "1", "step after shortening");
            Click(shown, kExit);
        });
        QCOMPARE(dialog.exec(), IDOK);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        // Exactly one message: the one for the refused 70-letter name.
        QCOMPARE(messages_, std::vector<std::string>{"Enter no more than 64 characters."});
        // The 64-letter manufacturer is in the model after the step that was accepted.
        QCOMPARE(report.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceObserverManufacturer,
                 CString(std::string(64, 'm')));
    }

    void theEditableDialogEditsSavesAndLoadsBack()
    {
        const QString source = kTestData + "/dose-reports/RF-RDSR-Philips_Allura.dcm";
        QVERIFY2(QFile::exists(source), "missing shared test file RF-RDSR-Philips_Allura.dcm");
        QTemporaryDir folder;
        TemporaryFilePicker picker;
        // Save and load both get this path; picker.saves records true for the save and false for
        // the load.
        picker.chosen = (folder.path() + "/saved.dcm").toStdString();
        // The previous picker is put back after exec().
        ViewManagement::IReportFilePicker* previous = CDcmSRUI_DoseReportEditDlg::SetFilePicker(&picker);
        CDcmSR_DoseReport report;
        report.LoadFile(source.toUtf8().constData());  // what the model reads of it

        QStringList moduleCaptions;
        QStringList moduleTexts;
        QStringList savedTexts;
        QStringList loadedTexts;
        // These controls are read after the save and after the load; position 0 is the observer
        // name and position 2 the calibration factor, which are checked on their own at the end.
        const std::vector<int> compared = {kDevObsName,  kDevObsUid,   kCalibrationFactor, kIrrEventUid, kEventDoseAreaProduct,
                                           kKvp,         kFilterTypeCombo, kFilterMaterialCombo, kThicknessMaximum,
                                           kDoseAreaProductTotal, kAcquiredImageInstanceUid, kIrrDevUid};
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(true);
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            const int observers = report.m_tid10001.m_observers.GetCount();
            Check(shown.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath("dose-report-dialog-editable.png")),
                  "screenshot not written");
            Check(Shown(shown, kSaveToFile) && Shown(shown, kTargetRegionCombo) && !Shown(shown, kTargetRegionText),
                  "editable presentation");
            // Observers: add one, name it, remove it again, add another that stays.
            Click(shown, kObserverAdd);
            CheckEqual(TextOf(shown, kObserverIndex), QString::number(observers), "added observer index");
            Type(shown, kDevObsName, "Temporary");
            Click(shown, kObserverRemove);
            Check(report.m_tid10001.m_observers.GetCount() == observers, "observer removed");
            Click(shown, kObserverAdd);
            Type(shown, kDevObsName, "Added observer");
            Click(shown, kDevObsUidNew);
            // Calibrations: add two, remove one.
            Click(shown, kCalibrationAdd);
            Type(shown, kCalibrationFactor, "1.25");
            Type(shown, kCalibrationDate, "5.3.2014");
            Click(shown, kCalibrationAdd);
            Click(shown, kCalibrationRemove);
            // Events: a new one with its UIDs and a filter; then another one removed again.
            const int events = report.m_tid10001.m_events.GetCount();
            Click(shown, kEventAdd);  // refused while the current filter is left undefined
            // Only when Add was refused with a message: the filter is filled in, and
            // ControlsToReport is called directly so it reaches the report before Add is clicked
            // again.
            if (report.m_tid10001.m_events.GetCount() == events && !messages_.empty()) {
                // The current event's filter is undefined: fix it first, then add.
                auto* type = qobject_cast<QComboBox*>(shown.Control(kFilterTypeCombo));
                type->setEditText("Strip filter");
                qobject_cast<QComboBox*>(shown.Control(kFilterMaterialCombo))->setEditText("Copper or Copper compound");
                Type(shown, kThicknessMaximum, "0.5");
                shown.Core().ControlsToReport();
                Click(shown, kEventAdd);
            }
            Check(report.m_tid10001.m_events.GetCount() == events + 1, "event added");
            CheckEqual(TextOf(shown, kEventIndex), QString::number(events), "added event index");
            Check(!Enabled(shown, kFilterPrev) && !Enabled(shown, kFilterRemove), "new event filter buttons");
            Click(shown, kIrrEventUidNew);
            Click(shown, kAcquiredImageUidNew);
            Type(shown, kAcquiredImageClassUid, "1.2.840.10008.5.1.4.1.1.12.1");  // the image is kept with both UIDs
            Click(shown, kIrrDevUidNew);
            Type(shown, kKvp, "81");
            Type(shown, kEventDoseAreaProduct, "0.5");
            Click(shown, kFilterAdd);
            CheckEqual(TextOf(shown, kFilterIndex), "0", "added filter");
            qobject_cast<QComboBox*>(shown.Control(kFilterMaterialCombo))->setEditText("Aluminum or Aluminum compound");
            Type(shown, kThicknessMaximum, "2.5");
            // Adding a second filter and removing it leaves the first one, at index 0.
            Click(shown, kFilterAdd);
            Click(shown, kFilterRemove);
            CheckEqual(TextOf(shown, kFilterIndex), "0", "filter removed");
            // The two code lists.
            Click(shown, kGridAdd);
            Check(Shown(shown, kGridChoice) && !Shown(shown, kGridList), "grid choice in place of the list");
            Choose(shown, kGridChoice, 1);
            Check(LinesOf(shown, kGridList) == QStringList{"Focused grid"}, "grid added: " + LinesOf(shown, kGridList).join(","));
            Click(shown, kDoseSourceAdd);
            Choose(shown, kDoseSourceChoice, 1);
            Check(LinesOf(shown, kDoseSourceList).contains("Manual Entry"), "source of dose added");
            auto* sources = qobject_cast<QListWidget*>(shown.Control(kDoseSourceList));
            // Remove is enabled only once a line of the list is selected.
            sources->setCurrentRow(sources->count() - 1);
            Check(Enabled(shown, kDoseSourceRemove), "source Remove after a selection");
            Click(shown, kDoseSourceRemove);
            Check(!LinesOf(shown, kDoseSourceList).contains("Manual Entry"), "source of dose removed");
            // A removed event.
            Click(shown, kEventAdd);
            Click(shown, kEventRemove);
            Check(report.m_tid10001.m_events.GetCount() == events + 1, "event removed");

            // The module texts.
            for (int button : {kSopCommonModule, kPatientModule, kGeneralStudyModule, kEquipmentModule,
                               kDocumentGeneralModule, kDocumentSeriesModule}) {
                // Each module button opens a modal text dialog, which is caught in its own nested
                // WhenModal and accepted; the caption and the text are recorded.
                WhenModal<UI::CDcmSRUI_FreeTextDlg>([&](UI::CDcmSRUI_FreeTextDlg& text) {
                    moduleCaptions << text.windowTitle();
                    moduleTexts << text.TextLabel()->text();
                    text.accept();
                });
                Click(shown, button);
            }

            // Cleared so that only the save's message is compared.
            messages_.clear();
            Click(shown, kSaveToFile);
            Check(messages_ == std::vector<std::string>{"File saved OK"}, "save message");
            Check(qobject_cast<QCheckBox*>(shown.Control(kSetModifiedOnExit))->isChecked(), "3081 ticked");
            for (int id : compared)
                savedTexts << TextOf(shown, id);
            // Changed after saving; loading brings the saved values back.
            Type(shown, kKvp, "120");
            messages_.clear();
            Click(shown, kLoadFromFile);
            Check(messages_ == std::vector<std::string>{"File loaded OK"}, "load message");
            // The loaded report opens on its first entries: go to the added observer and event.
            while (Enabled(shown, kObserverNext))
                Click(shown, kObserverNext);
            while (Enabled(shown, kCalibrationNext))
                Click(shown, kCalibrationNext);
            while (Enabled(shown, kEventNext))
                Click(shown, kEventNext);
            for (int id : compared)
                loadedTexts << TextOf(shown, id);
            Click(shown, kExit);
        });
        QCOMPARE(dialog.exec(), IDOK);
        CDcmSRUI_DoseReportEditDlg::SetFilePicker(previous);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        QCOMPARE(loadedTexts, savedTexts);
        QCOMPARE(savedTexts.at(0), QString("Added observer"));
        QCOMPARE(savedTexts.at(2), QString("1.25"));
        // The edits mark the dialog modified even though a save followed.
        QVERIFY(dialog.IsModified());
        // One save pick, then one load pick.
        QCOMPARE(picker.saves, (std::vector<bool>{true, false}));

        const QStringList captions = {"SOP Common Module",       "Patient Module",         "General Study Module",
                                      "Equipment Module",        "Document General Module", "Document Series Module"};
        QCOMPARE(moduleCaptions, captions);
        CString study;
        report.m_generalStudy.GetText(study);
        // The General Study Module dialog shows the same text that the model's GetText gives.
        QCOMPARE(moduleTexts.at(2), ToQt(study));
        QVERIFY(!moduleTexts.at(0).isEmpty());
    }
    void theDialogFitsItsScreenAndExitCanBeClicked_data()
    {
        QTest::addColumn<QString>("screenName");
        QTest::addColumn<bool>("editable");
        QTest::newRow("laptop read-only") << "Laptop" << false;
        QTest::newRow("laptop editable") << "Laptop" << true;
        QTest::newRow("desktop read-only") << "Desktop" << false;
        QTest::newRow("netbook read-only") << "Netbook" << false;
    }

    void theDialogFitsItsScreenAndExitCanBeClicked()
    {
        QFETCH(QString, screenName);
        QFETCH(bool, editable);
        QScreen* screen = ScreenNamed(screenName);
        // The named screens exist only when the test runs on the offscreen platform with
        // DoseReportScreens.json.
        QVERIFY2(screen, "the test runs on the offscreen screens of DoseReportScreens.json");
        const QString source = kTestData + "/dose-reports/RF-RDSR-Philips_Allura.dcm";
        QVERIFY2(QFile::exists(source), "missing shared test file RF-RDSR-Philips_Allura.dcm");
        CDcmSR_DoseReport report;
        report.LoadFile(source.toUtf8().constData());

        bool clicked = false;
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(editable);
        // The screen is set before exec() so the dialog is sized and placed for that screen.
        dialog.setScreen(screen);
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            const QRect area = screen->availableGeometry();
            Check(area.contains(shown.frameGeometry()), "dialog outside the screen");
            Check(shown.width() <= 1280 && shown.height() <= 720,
                  QString("dialog of %1 x %2").arg(shown.width()).arg(shown.height()));
            QWidget* exit = shown.Control(kExit);
            Check(exit->isVisible() && area.contains(OnScreen(*exit)), "Exit off the screen");
            // What does not fit scrolls; on a screen large enough nothing needs to.
            auto* scroll = shown.findChild<QScrollArea*>("DoseReportScroll");
            // cut means the fields' minimum height is more than the viewport's height, the one
            // case in which the vertical bar must show.
            const bool cut = scroll->widget()->minimumSizeHint().height() > scroll->viewport()->height();
            Check(scroll->verticalScrollBar()->isVisible() == cut, "the fields scroll only when they do not fit");
            // On Netbook the fields must scroll; a read-only dialog on any other screen must not
            // scroll, while an editable one may.
            if (screenName == "Netbook")
                Check(cut, "fields fit a 1024 x 600 screen");
            else if (!editable)
                Check(!cut, "fields scroll on a " + screenName + " screen");
            Check(!scroll->horizontalScrollBar()->isVisible() || screenName == "Netbook", "fields scroll sideways");
            QDir().mkpath(VELTRASCOPE_SCREENSHOTS);
            const QString name = QString("dose-report-%1-%2.png").arg(screenName.toLower(), editable ? "editable" : "read-only");
            Check(shown.grab().save(QDir(VELTRASCOPE_SCREENSHOTS).filePath(name)), "screenshot not written");
            // The dialog can be made smaller still.
            Check(shown.minimumSizeHint().width() < 640 && shown.minimumSizeHint().height() < 400, "cannot be made smaller");
            clicked = true;
            // A mouse click at the button's position rather than click(), so Exit must really be
            // visible and enabled.
            QTest::mouseClick(exit, ::Qt::LeftButton);
        });
        QCOMPARE(dialog.exec(), IDOK);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        QVERIFY(clicked);
        QVERIFY(!dialog.isVisible());
    }

    void enterOnAStepButtonStepsAndKeepsTheFocus_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("prev");
        QTest::addColumn<int>("next");
        QTest::newRow("observers") << kObserverIndex << kObserverPrev << kObserverNext;
        QTest::newRow("calibrations") << kCalibrationIndex << kCalibrationPrev << kCalibrationNext;
        QTest::newRow("events") << kEventIndex << kEventPrev << kEventNext;
        QTest::newRow("filters") << kFilterIndex << kFilterPrev << kFilterNext;
    }

    // From entry 0 of three: Return on ">" gives 1, Enter gives 2, where ">" is disabled and the
    // focus moves to "<"; Return on "<" gives 1, and Return again gives 0, where "<" is disabled
    // and the focus goes back to ">". That gives seen = 1, 2, 1, 0.
    void enterOnAStepButtonStepsAndKeepsTheFocus()
    {
        QFETCH(int, index);
        QFETCH(int, prev);
        QFETCH(int, next);
        CDcmSR_DoseReport report;
        FillThreeOfEach(report);
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        QStringList seen;
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            Check(QTest::qWaitForWindowActive(&shown), "dialog not active");
            auto press = [&](::Qt::Key key) {
                QTest::keyClick(QApplication::focusWidget(), key);
                seen << TextOf(shown, index);
            };
            shown.Control(next)->setFocus();
            press(::Qt::Key_Return);
            Check(QApplication::focusWidget() == shown.Control(next), "focus left > after Return");
            press(::Qt::Key_Enter);
            // ">" is disabled on the last entry: the focus goes to "<", not into a field.
            Check(!shown.Control(next)->isEnabled(), "> enabled on the last entry");
            Check(QApplication::focusWidget() == shown.Control(prev), "focus not on < after the last entry");
            press(::Qt::Key_Return);
            Check(QApplication::focusWidget() == shown.Control(prev), "focus left < after Return");
            press(::Qt::Key_Return);
            // "<" is disabled on the first entry: the focus goes back to ">".
            Check(QApplication::focusWidget() == shown.Control(next), "focus not on > after the first entry");
            // Neither Return nor Enter may close the dialog as a default button would.
            Check(shown.isVisible(), "Enter closed the dialog");
            Click(shown, kExit);
        });
        QCOMPARE(dialog.exec(), IDOK);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        QCOMPARE(seen, (QStringList{"1", "2", "1", "0"}));
        QVERIFY(messages_.empty());
    }

    void aCutValueShowsWholeInATooltip()
    {
        CDcmSR_DoseReport report;
        FillThreeOfEach(report);
        // A UID of 64 characters, the longest that DICOM allows, needs about 440 pixels.
        const std::string uid = "1.3.6.1.4.1.5962.99.1.2392832606.1185842827.1484156111.123456789";
        // The first event gets the long UID; the other two keep the short UIDs from
        // FillThreeOfEach.
        report.m_tid10001.m_events.GetHead()->m_irradiationEventUid = uid;
        report.m_tid10001.m_events.GetHead()->m_targetRegion = 21;
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            auto* cut = qobject_cast<QLineEdit*>(shown.Control(kIrrEventUid));
            // A precondition: if the field showed the whole UID, the tooltip checks below would
            // test nothing.
            Check(cut->fontMetrics().horizontalAdvance(cut->text()) > cut->width(), "the UID fits: nothing to test");
            CheckEqual(cut->toolTip(), QString::fromStdString(uid), "tooltip of the cut UID");
            CheckEqual(shown.Control(kEventIndex)->toolTip(), "", "tooltip of a value that fits");
            CheckEqual(shown.Control(kDevObsName)->toolTip(), "", "tooltip of a name that fits");
            // The next event's short UID fits: its tooltip goes.
            Click(shown, kEventNext);
            CheckEqual(cut->text(), "1.2.3.1", "second event");
            CheckEqual(cut->toolTip(), "", "tooltip after stepping to a short UID");
            // A field made wide enough shows the whole UID and needs no tooltip.
            Click(shown, kEventPrev);
            // The field and the dialog are widened, and pending events run so that the resize is
            // handled before the tooltip is read.
            cut->setMinimumWidth(cut->fontMetrics().horizontalAdvance(cut->text()) + 40);
            shown.resize(shown.width() + 400, shown.height());
            QCoreApplication::processEvents();
            CheckEqual(cut->toolTip(), "", "tooltip of a UID that fits");
            Click(shown, kExit);
        });
        dialog.exec();
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
    }

    void readOnlyTextsCanBeSelectedAndCopied()
    {
        const QString source = kTestData + "/dose-reports/RF-RDSR-Philips_Allura.dcm";
        QVERIFY2(QFile::exists(source), "missing shared test file RF-RDSR-Philips_Allura.dcm");
        CDcmSR_DoseReport report;
        report.LoadFile(source.toUtf8().constData());
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        int copied = 0;
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            Check(QTest::qWaitForWindowActive(&shown), "dialog not active");
            for (QLineEdit* edit : shown.findChildren<QLineEdit*>()) {
                // A disabled field belongs to an empty list and shows only a placeholder 0.
                if (!edit->isVisible() || !edit->isEnabled() || edit->text().isEmpty())
                    continue;
                const QString what = edit->objectName();
                Check(edit->isReadOnly(), what + " can be typed into");
                // With the mouse: a drag across the field selects its text.
                auto* scroll = shown.findChild<QScrollArea*>("DoseReportScroll");
                // Scrolled into view so the mouse events land on the visible part of the field.
                scroll->ensureWidgetVisible(edit);
                const int middle = edit->height() / 2;
                // A drag from x = 2 to width - 2 across the middle of the field.
                QTest::mousePress(edit, ::Qt::LeftButton, {}, QPoint(2, middle));
                QTest::mouseMove(edit, QPoint(edit->width() / 2, middle));
                QTest::mouseMove(edit, QPoint(edit->width() - 2, middle));
                QTest::mouseRelease(edit, ::Qt::LeftButton, {}, QPoint(edit->width() - 2, middle));
                Check(edit->hasSelectedText(), what + ": a drag selects nothing");
                // With the keyboard: select all and copy.
                Check(edit->hasFocus(), what + " takes no focus");
                QTest::keyClick(edit, ::Qt::Key_A, ::Qt::ControlModifier);
                QTest::keyClick(edit, ::Qt::Key_C, ::Qt::ControlModifier);
                CheckEqual(QGuiApplication::clipboard()->text(), edit->text(), what + " copied");
                ++copied;
            }
            Click(shown, kExit);
        });
        dialog.exec();
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        // More than 30 fields must have been selected and copied.
        QVERIFY(copied > 30);
    }

    // The viewer's key tips watch its own window only: in the dose report dialog a tapped Alt, F10 or Alt+H show
    // no badges over the viewer, and letters that are key tips there are typed into the dialog's field.
    void theViewersKeyTipsLeaveTypingInTheDialogAlone()
    {
        QTemporaryDir folder;
        QVERIFY(QFile::copy(kTestData + "/pydicom/CT_small.dcm", folder.path() + "/CT_small.dcm"));
        auto application = Start("FL=" + folder.path() + "/CT_small.dcm");
        QVERIFY(application);
        CMainFrame* frame = application->GetMainFrame();
        // The viewer's window is shown and active, so its key tips could appear if they reacted to
        // the dialog's keys.
        frame->show();
        QApplication::setActiveWindow(frame);
        QVERIFY(QTest::qWaitForWindowActive(frame));
        CDcmSR_DoseReport report;
        FillThreeOfEach(report);
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(true);
        // False, with a failure, when the viewer shows key tips: the keys after would run its commands.
        const auto noBadges = [&](const char* after) {
            using Level = ViewManagement::CKeyTipNavigator::Level;
            // True only when the ribbon's key tip level is Hidden and no badge is shown over the
            // frame.
            const bool none = frame->GetRibbonBar()->GetKeyTipLevel() == Level::Hidden &&
                              TestSupport::ShownBadges(frame).isEmpty();
            Check(none, QString("key tips shown after %1").arg(after));
            return none;
        };
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            auto* edit = qobject_cast<QLineEdit*>(shown.Control(kDevObsName));
            edit->setFocus();
            // Type with an empty text only clears the field.
            Type(shown, kDevObsName, "");
            TestSupport::TapAlt(edit);
            if (noBadges("a tapped Alt")) {
                TypeKeys(edit, "hn1s");
                QTest::keyClick(edit, ::Qt::Key_F10);
            }
            if (noBadges("F10")) {
                TypeKeys(edit, "a+-f");
                // Every letter typed after the tapped Alt and after F10 must have reached the
                // field.
                CheckEqual(TextOf(shown, kDevObsName), "hn1sa+-f", "typed after Alt and F10");
                QTest::keyClick(edit, ::Qt::Key_H, ::Qt::AltModifier);
                noBadges("Alt+H");
            }
            Click(shown, kExit);
        });
        dialog.exec();
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
    }

    void typingCountsCharactersNotBytes()
    {
        CDcmSR_DoseReport report;
        FillThreeOfEach(report);
        CDcmSRUI_DoseReportEditDlg dialog;
        dialog.SetReport(&report);
        dialog.SetEditable(true);
        // 60 characters, 5 of them accented: 65 bytes of UTF-8.
        const QString name = QString("Ren") + QString(5, QChar(0x00E9)) + QString(52, 'e');
        WhenModal<CDcmSRUI_DoseReportEditDlg>([&](CDcmSRUI_DoseReportEditDlg& shown) {
            Type(shown, kDevObsName, name);
            CheckEqual(TextOf(shown, kDevObsName), name, "typed name");
            // 64 Ä are 128 bytes of UTF-8, yet a 65th Ä must still be refused, which shows that
            // the limit counts characters.
            Type(shown, kDevObsModelName, QString(64, QChar(0x00C4)));
            TypeKeys(shown.Control(kDevObsModelName), QString(QChar(0x00C4)));
            CheckEqual(TextOf(shown, kDevObsModelName), QString(64, QChar(0x00C4)), "typing past 64 accented letters");
            // The step must be accepted without a message, so the name has been applied to the
            // model.
            Click(shown, kObserverNext);
            CheckEqual(TextOf(shown, kObserverIndex), "1", "step after the accented name");
            Click(shown, kExit);
        });
        QCOMPARE(dialog.exec(), IDOK);
        QVERIFY2(failures_.isEmpty(), qPrintable(failures_.join("\n")));
        QVERIFY(messages_.empty());
        // The model holds the name as UTF-8; ToQt decodes it for the comparison.
        QCOMPARE(ToQt(report.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceObserverName), name);
        QCOMPARE(ToQt(report.m_tid10001.m_observers.GetHead()->m_deviceObserver.m_deviceObserverModelName),
                 QString(64, QChar(0x00C4)));
    }
};

// Creates the QApplication and runs the private slots in order, with init before each test and
// each data row; the moc include is needed because the Q_OBJECT class is defined in this file.
QTEST_MAIN(CDcmSRUI_DoseReportEditDlgTest)
#include "CDcmSRUI_DoseReportEditDlgTest.moc"
