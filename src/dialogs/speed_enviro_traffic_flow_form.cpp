/*
 * Qt front end of the speed environment and traffic flow dialog: all data and editing state live
 * in the FlowGridEditor `editor_`, and `Sync` copies that state into the widgets after each
 * change. Every handler that can throw runs inside `Guard`, which keeps the exception, clears
 * `data_` and rejects, so the caller can rethrow it after the dialog closes. Key presses on the
 * speed box, grid, cell editor and buttons pass through `eventFilter`, which tries `TabKey`, then
 * Enter on a button, then `GridKey` or `EditorKey`. `syncing_` marks a running `Sync`, so that
 * signals and key handling caused by its own widget updates are ignored. `Open` loads the editor
 * from `data_`; `exec` and `showEvent` both reach it, and `open_` keeps a single showing from
 * loading twice.
 */
#include "dialogs/speed_enviro_traffic_flow_form.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialog_prompt.h"
#include "dialogs/window_placement.h"

namespace tolve {

std::string SpeedEnviroTrafficFlowForm::QtClipboard::Text() const
{
    // The clipboard text is converted to a UTF-8 `std::string`, the form the editor works with.
    return QApplication::clipboard()->text().toStdString();
}

void SpeedEnviroTrafficFlowForm::QtClipboard::SetText(const std::string& text)
{
    QApplication::clipboard()->setText(QString::fromStdString(text));
}

SpeedEnviroTrafficFlowForm::SpeedEnviroTrafficFlowForm(DialogPrompt& prompt, QWidget* parent)
    : QDialog(parent), prompt_(prompt), editor_(clipboard_)
{
    setWindowTitle(QStringLiteral("Speed Environment & Traffic Flow Parameters"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);

    labLegNo_ = new QLabel(QStringLiteral("Leg ##"), this);
    labLegNo_->setAlignment(Qt::AlignCenter);
    QFont font = labLegNo_->font();
    font.setPointSize(18);
    labLegNo_->setFont(font);
    labLegNo_->setStyleSheet(QStringLiteral("color: blue"));

    speed_ = new QComboBox(this);
    speed_->setObjectName(QStringLiteral("cboSpeedEnviro"));
    auto* speedRow = new QHBoxLayout;
    speedRow->addStretch();
    speedRow->addWidget(new QLabel(QStringLiteral("Speed Environment : "), this));
    speedRow->addWidget(speed_);
    speedRow->addWidget(new QLabel(QStringLiteral("Km/h"), this));
    speedRow->addStretch();
    // `activated` reports only the user's choices; the `syncing_` test also drops any that arrive
    // while `Sync` sets the index.
    connect(speed_, &QComboBox::activated, this, [this](int index) {
        if (!syncing_) {
            editor_.SelectSpeedIndex(index);
        }
    });

    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->horizontalHeader()->setVisible(false);
    grid_->verticalHeader()->setVisible(false);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab leaves the grid for the next control; the arrow keys move between
    // its cells.
    grid_->setTabKeyNavigation(false);
    grid_->setFixedSize(420, 180);
    // With the fixed width of 420, each column is 420 / 2 - 320 / 15 = 210 - 21 = 189 pixels wide.
    const int column = (grid_->width() / 2) - 320 / 15;
    grid_->setColumnWidth(0, column);
    grid_->setColumnWidth(1, column);
    // The filter lets `GridKey` see the grid's keys before `QTableWidget` does.
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        Guard([&] {
            editor_.GridClick(row, col);
            Sync();
        });
    });
    // While syncing, the current cell comes from the editor, so echoing it back here is skipped.
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
        if (!syncing_) {
            editor_.SetCurrentCell(row, col);
        }
    });
    // Scrolling while a cell is edited lets the editor react, and `Sync` then moves the overlay to
    // the cell's new position.
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!syncing_ && editor_.Editing()) {
            Guard([&] {
                editor_.GridScroll();
                Sync();
            });
        }
    });

    // As a child of the viewport, the line edit shares the coordinates that `visualItemRect`
    // returns, so `Sync` can place it directly on a cell.
    entry_ = new QLineEdit(grid_->viewport());
    entry_->setObjectName(QStringLiteral("TxtDataEntry"));
    entry_->setFrame(false);
    entry_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    entry_->setToolTip(QStringLiteral("Enter the number of vehicles per day."));
    entry_->hide();
    // Reached only through the grid, never by Tab from another control.
    entry_->setFocusPolicy(Qt::ClickFocus);
    entry_->installEventFilter(this);
    // `textEdited` fires only for the user's edits, not for `setText` in `Sync`, so no loop
    // arises.
    connect(entry_, &QLineEdit::textEdited, this, [this](const QString& t) { editor_.SetEditorText(t.toStdString()); });

    auto* buttonRow = new QHBoxLayout;
    // Captions and `buttons_` are indexed 1..4 as in the dialog; slot 0 stays empty and
    // `buttons_[0]` stays null.
    const char* captions[5] = {"", "Next Leg", "Previous Leg", "OK", "Cancel"};
    for (int i = 1; i <= 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // No button becomes a default button, so Enter presses only the button with the focus (see
        // `eventFilter`).
        b->setAutoDefault(false);
        buttons_[static_cast<std::size_t>(i)] = b;
    }
    buttonRow->addWidget(buttons_[2]);
    buttonRow->addWidget(buttons_[1]);
    buttonRow->addStretch();
    buttonRow->addWidget(buttons_[3]);
    buttonRow->addWidget(buttons_[4]);
    // Tab order as the controls stand: speed, grid, then the buttons from
    // left to right.
    speed_->installEventFilter(this);
    setTabOrder(speed_, grid_);
    QWidget* previous = grid_;
    for (int i : {2, 1, 3, 4}) {
        QPushButton* b = buttons_[static_cast<std::size_t>(i)];
        b->installEventFilter(this);
        setTabOrder(previous, b);
        previous = b;
    }
    connect(buttons_[1], &QPushButton::clicked, this, [this] {
        Guard([&] {
            editor_.NextLeg();
            Sync();
            // The grid takes the focus back because the button pressed may have just become
            // disabled.
            grid_->setFocus();
        });
    });
    connect(buttons_[2], &QPushButton::clicked, this, [this] {
        Guard([&] {
            editor_.PreviousLeg();
            Sync();
            grid_->setFocus();
        });
    });
    connect(buttons_[3], &QPushButton::clicked, this, [this] {
        Guard([&] {
            if (data_) {
                editor_.OK(*data_);
            }
            // The data pointer is forgotten after OK, so a later close cannot touch it.
            data_ = nullptr;
            Sync();
            QDialog::accept();
        });
    });
    // Cancel goes through the `reject` override, which also drops `data_`.
    connect(buttons_[4], &QPushButton::clicked, this, [this] { reject(); });

    auto* main = new QVBoxLayout(this);
    main->addWidget(labLegNo_);
    main->addLayout(speedRow);
    main->addWidget(new QLabel(QStringLiteral("Annual Average Daily Traffic Flow (vehicles/day)"), this));
    main->addWidget(grid_, 0, Qt::AlignHCenter);
    main->addLayout(buttonRow);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

SpeedEnviroTrafficFlowForm::~SpeedEnviroTrafficFlowForm() = default;

void SpeedEnviroTrafficFlowForm::Guard(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (...) {
        // Only the latest exception is kept; the dialog closes as cancelled.
        pending_ = std::current_exception();
        data_ = nullptr;
        QDialog::reject();
    }
}

void SpeedEnviroTrafficFlowForm::RethrowPendingError()
{
    if (pending_) {
        std::exception_ptr e = pending_;
        // Cleared before rethrowing, so each kept exception is thrown at most once.
        pending_ = nullptr;
        std::rethrow_exception(e);
    }
}

bool SpeedEnviroTrafficFlowForm::Open()
{
    loaded_ = false;
    bool ok = false;
    Guard([&] {
        speed_->clear();
        for (int v : FlowGridEditor::SpeedValues) {
            speed_->addItem(QString::number(v));
        }
        // A false result from `Load` ends the opening and leaves the widgets untouched.
        ok = editor_.Load(data_);
        if (ok) {
            // An editor left open by the close box is not carried over.
            entry_->hide();
            Sync();
        }
    });
    if (!ok) {
        data_ = nullptr;
    }
    loaded_ = ok;
    // `open_` is set even on failure; `exec` clears it itself, and `hideEvent` clears it after a
    // showing.
    open_ = true;
    return ok;
}

int SpeedEnviroTrafficFlowForm::exec()
{
    // Nothing to edit: the dialog closes at once, without being seen.
    if (!Open()) {
        open_ = false;
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void SpeedEnviroTrafficFlowForm::showEvent(QShowEvent* event)
{
    // Show events from the window system, such as a restore, do not reload the data.
    if (event->spontaneous()) {
        QDialog::showEvent(event);
        return;
    }
    if (!open_ && !Open()) {
        QDialog::showEvent(event);
        // The rejection is queued to the event loop so that it runs after this show event has
        // finished.
        QTimer::singleShot(0, this, [this] { QDialog::reject(); });
        return;
    }
    // The layout is activated first so the fixed size is final before the window is centred.
    layout()->activate();
    WindowPlacement::CentreOnScreen(*this);
    QDialog::showEvent(event);
    grid_->setFocus();
}

void SpeedEnviroTrafficFlowForm::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    // Clearing `open_` makes the next showing load the data afresh.
    open_ = false;
}

void SpeedEnviroTrafficFlowForm::reject()
{
    data_ = nullptr;
    QDialog::reject();
}

void SpeedEnviroTrafficFlowForm::keyPressEvent(QKeyEvent* event)
{
    // Without this, `QDialog` would close on Escape and press a default button on Enter; the grid
    // and cell editor handle these keys in `eventFilter` first.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void SpeedEnviroTrafficFlowForm::Sync()
{
    syncing_ = true;
    labLegNo_->setText(QString::fromStdString(editor_.LegLabel()));
    speed_->setCurrentIndex(editor_.SpeedIndex());
    buttons_[1]->setEnabled(editor_.NextEnabled());
    buttons_[2]->setEnabled(editor_.PreviousEnabled());
    // Rows are added or dropped to match the editor; the items of new rows are created on first
    // use below.
    grid_->setRowCount(editor_.RowCount());
    for (int r = 0; r < editor_.RowCount(); ++r) {
        for (int c = 0; c < 2; ++c) {
            QTableWidgetItem* item = grid_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                if (c == 1) {
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                }
                grid_->setItem(r, c, item);
            }
            item->setText(QString::fromStdString(editor_.CellText(r, c)));
        }
    }
    if (!editor_.EditorVisible() && !entry_->isHidden()) {
        // The focus goes back to the grid before the editor is hidden: a
        // hidden focus widget hands the focus on by tab navigation, to
        // whatever control follows.
        if (entry_->hasFocus()) {
            grid_->setFocus();
        }
        entry_->hide();
    }
    // An empty grid has no cell to make current.
    if (editor_.RowCount() > 0) {
        grid_->setCurrentCell(editor_.CurrentRow(), editor_.CurrentCol());
    }
    if (editor_.EditorVisible()) {
        const int row = editor_.EditedRow();
        // The overlay always covers the flow column, column 1, of the edited row.
        const QRect cell = grid_->visualItemRect(grid_->item(row, 1));
        entry_->setGeometry(cell);
        entry_->setText(QString::fromStdString(editor_.EditorText()));
        if (editor_.EditorAllSelected()) {
            entry_->selectAll();
        } else {
            entry_->setCursorPosition(editor_.EditorCaret());
        }
        entry_->show();
        entry_->setFocus();
    }
    syncing_ = false;
}

bool SpeedEnviroTrafficFlowForm::GridKey(QKeyEvent* event)
{
    // Only Ctrl, Shift and Alt count, so modifiers such as the keypad flag do not block a
    // shortcut; Ctrl+Shift+V is not taken as Ctrl+V.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    const bool ctrlOnly = mods == Qt::ControlModifier;
    bool handled = true;
    if (event->key() == Qt::Key_F2) {
        editor_.GridKeyDown(FlowGridEditor::GridKey::F2);
    } else if (ctrlOnly && event->key() == Qt::Key_V) {
        editor_.GridKeyDown(FlowGridEditor::GridKey::CtrlV);
    } else if (ctrlOnly && event->key() == Qt::Key_C) {
        editor_.GridKeyDown(FlowGridEditor::GridKey::CtrlC);
    } else if (ctrlOnly && event->key() == Qt::Key_X) {
        editor_.GridKeyDown(FlowGridEditor::GridKey::CtrlX);
    } else if (event->key() == Qt::Key_Delete) {
        editor_.GridKeyDown(FlowGridEditor::GridKey::Delete);
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        editor_.GridKeyPress(13);
    } else if (mods == Qt::NoModifier && event->text().size() == 1 && event->text()[0].isDigit()) {
        editor_.GridKeyPress(event->text()[0].toLatin1());
    } else {
        handled = false;
    }
    // Keys that were not handled return false and keep the table's own behaviour.
    if (handled) {
        Sync();
    }
    return handled;
}

bool SpeedEnviroTrafficFlowForm::EditorKey(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        editor_.EditorEscape();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        editor_.EditorEnter();
        break;
    case Qt::Key_Up:
        editor_.EditorUp();
        break;
    case Qt::Key_Down:
        editor_.EditorDown();
        break;
    case Qt::Key_Backspace:
        // Backspace is left to the line edit, whose `textEdited` then reports the new text.
        return false;
    default: {
        const QString text = event->text();
        // A printable character typed without Ctrl that the editor refuses is swallowed with a
        // beep; control keys and Ctrl shortcuts go on to the line edit.
        if (text.size() == 1 && text[0].unicode() >= 32 && !(event->modifiers() & Qt::ControlModifier)) {
            if (!FlowGridEditor::EditorCharPasses(text[0].toLatin1())) {
                prompt_.Beep();
                return true;
            }
        }
        return false;
    }
    }
    Sync();
    return true;
}

bool SpeedEnviroTrafficFlowForm::TabKey(QObject* watched, QKeyEvent* event)
{
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        return false;
    }
    // Alt+Tab and Meta+Tab are left to the system.
    if (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) {
        return false;
    }
    const bool forward = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    if (watched == entry_) {
        // Tab leaves the text box: the edit is committed first, and the focus
        // moves on from the grid. An edit that cannot be committed keeps it.
        editor_.EditorLostFocus();
        Sync();
        // If the editor is still visible, the commit was refused, so the focus stays in the cell.
        if (editor_.EditorVisible()) {
            return true;
        }
    } else if (!(event->modifiers() & Qt::ControlModifier)) {
        return false;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab: the dialog has no pages, so they move the
    // focus like Tab and Shift+Tab.
    focusNextPrevChild(forward);
    return true;
}

bool SpeedEnviroTrafficFlowForm::eventFilter(QObject* watched, QEvent* event)
{
    bool handled = false;
    // `TabKey` runs first, so Tab in the cell editor commits the edit before `EditorKey` could see
    // the key.
    if (event->type() == QEvent::KeyPress && !syncing_) {
        auto* key = static_cast<QKeyEvent*>(event);
        Guard([&] { handled = TabKey(watched, key); });
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!handled && button != nullptr && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            // Enter presses the button that has the focus.
            button->click();
            handled = true;
        }
    }
    if (handled) {
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress && !syncing_) {
        Guard([&] { handled = GridKey(static_cast<QKeyEvent*>(event)); });
    } else if (watched == entry_ && event->type() == QEvent::KeyPress && !syncing_) {
        Guard([&] { handled = EditorKey(static_cast<QKeyEvent*>(event)); });
    } else if (watched == entry_ && event->type() == QEvent::FocusOut && !syncing_ && editor_.Editing()) {
        Guard([&] {
            editor_.EditorLostFocus();
            Sync();
        });
    }
    return handled || QDialog::eventFilter(watched, event);
}

} // namespace tolve
