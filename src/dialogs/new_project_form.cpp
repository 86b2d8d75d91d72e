/*
 * Runs the New dialog. The constructor builds a list of template files beside a column of four
 * buttons. SetTemplatePath recentres the window, resets the result flags and fills the list, and
 * ButtonClicked records the user's choice and closes the window. An event filter on the list and
 * its viewport turns a double-click on an item, or Enter while the list has items, into Load
 * Selection; keyPressEvent stops Enter and Escape from pressing any button. itemClicked_ links a
 * single click to the next double-click, and buttonPressed_ lets closeEvent tell a button from the
 * close box.
 */
#include "dialogs/new_project_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "model/process_globals.h"
#include "model/utility_file_ops.h"

namespace tolve {

NewForm::NewForm(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("New "));
    // The window has only a title and a close box, and its size is fixed on Windows.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setObjectName(QStringLiteral("NewForm"));

    labPath_ = new QLabel(this);
    labPath_->setObjectName(QStringLiteral("labPath"));
    labPath_->setWordWrap(true);

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lstviewNew"));
    list_->setViewMode(QListView::ListMode);
    list_->setIconSize(QSize(16, 16));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The filter is installed on both objects because key and focus events reach the list while
    // mouse events reach its viewport; eventFilter branches on which one it is watching.
    list_->installEventFilter(this);
    list_->viewport()->installEventFilter(this);

    // Each caption's position is its ButtonIndex value and the suffix of its object name, so
    // cmdButton3 is Start with Blank.
    const char* captions[4] = {"&Load Selection", "&Cancel", "&Open Existing ...", "Start with &Blank"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(QString::fromUtf8(captions[i]), this);
        button->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // With autoDefault off, focus never makes a button the default, so Enter cannot press one
        // through QDialog.
        button->setAutoDefault(false);
        button->setDefault(false);
        connect(button, &QPushButton::clicked, this, [this, i] { ButtonClicked(i); });
        buttons_[static_cast<std::size_t>(i)] = button;
    }

    // The column's order differs from the index order: Start with Blank is on top and Cancel is
    // last.
    auto* column = new QVBoxLayout;
    column->addWidget(buttons_[StartWithBlank]);
    column->addWidget(buttons_[LoadSelection]);
    column->addWidget(buttons_[OpenExisting]);
    column->addWidget(buttons_[Cancel]);
    column->addStretch();

    auto* row = new QHBoxLayout;
    row->addWidget(list_, 1);
    row->addLayout(column);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(labPath_);
    outer->addLayout(row);
    resize(480, 320);

    // The Tab order follows the screen: Start with Blank, the list, Load Selection, Open Existing,
    // Cancel.
    setTabOrder(buttons_[StartWithBlank], list_);
    setTabOrder(list_, buttons_[LoadSelection]);
    setTabOrder(buttons_[LoadSelection], buttons_[OpenExisting]);
    setTabOrder(buttons_[OpenExisting], buttons_[Cancel]);

    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { ItemClicked(item); });
    // The label then follows arrow-key moves, not just clicks.
    connect(list_, &QListWidget::currentItemChanged, this, [this] { UpdatePathLabel(); });
}

void NewForm::SetTemplatePath(const std::filesystem::path& folder)
{
    // The window is centred on the primary screen's free area at its current size; this is skipped
    // when there is no primary screen.
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - rect().center());
    }
    // templateSelected_ is not reset here, so it keeps its earlier value until Load Selection or
    // Start with Blank sets it again.
    cancelClicked_ = false;
    openExistingClicked_ = false;
    buttonPressed_ = false;
    for (QPushButton* button : buttons_) {
        button->setEnabled(true);
    }
    // The user data folder is listed when the given folder is not an existing directory.
    listedFolder_ = UtilityFileOps::DirExists(folder) ? folder : UserDataFolder();
    ListFolder();
    buttons_[StartWithBlank]->setFocus();
}

void NewForm::ListFolder()
{
    list_->clear();
    // The old items are gone, so a pending click must not let the next double-click load.
    itemClicked_ = false;
    const QIcon icon = style()->standardIcon(QStyle::SP_FileIcon);
    const QDir dir(QString::fromStdString(listedFolder_.string()));
    // Ordinary files only: hidden and system files are left out.
    const QStringList names = dir.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : names) {
        list_->addItem(new QListWidgetItem(icon, name.trimmed()));
    }
    // Row 0 becomes the default to load. An empty folder disables Load Selection until the next
    // SetTemplatePath enables every button again.
    if (list_->count() > 0) {
        list_->setCurrentRow(0);
    } else {
        buttons_[LoadSelection]->setEnabled(false);
    }
    // This also covers an empty list, where no currentItemChanged fires, so the label shows the
    // folder alone.
    UpdatePathLabel();
}

void NewForm::UpdatePathLabel()
{
    const QListWidgetItem* item = list_->currentItem();
    // A current item can exist with nothing selected; then only the folder is shown. For example,
    // folder /t and item a.prj give "/t/a.prj".
    if (item != nullptr && item->isSelected()) {
        labPath_->setText(QString::fromStdString((listedFolder_ / item->text().toStdString()).string()));
    } else {
        labPath_->setText(QString::fromStdString(listedFolder_.string()));
    }
}

void NewForm::ItemClicked(QListWidgetItem* item)
{
    if (item == nullptr) {
        return;
    }
    labPath_->setText(QString::fromStdString((listedFolder_ / item->text().toStdString()).string()));
    // This arms the double-click load in eventFilter.
    itemClicked_ = true;
}

void NewForm::ButtonClicked(int index)
{
    switch (index) {
    case LoadSelection: {
        // Needs a selected item; with none (the user cleared the selection)
        // the dialog stays open.
        const QListWidgetItem* item = list_->currentItem();
        if (item == nullptr || !item->isSelected()) {
            return;
        }
        templateSelected_ = listedFolder_ / item->text().toStdString();
        break;
    }
    case StartWithBlank:
        // An empty path means a blank project.
        templateSelected_.clear();
        break;
    case OpenExisting:
        openExistingClicked_ = true;
        break;
    case Cancel:
    default:
        // Any index outside the four is treated as Cancel.
        cancelClicked_ = true;
        break;
    }
    // This stops closeEvent from replacing the choice with Cancel; SetTemplatePath clears it for
    // the next opening.
    buttonPressed_ = true;
    // Only Cancel rejects, so the exec result alone cannot tell Load, Blank and Open Existing
    // apart; the flags and TemplateSelected do.
    done(index == Cancel ? QDialog::Rejected : QDialog::Accepted);
}

bool NewForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // A press on empty space disarms the load, so a double-click there does nothing.
            if (list_->itemAt(mouse->position().toPoint()) == nullptr) {
                itemClicked_ = false;
            }
        } else if (event->type() == QEvent::MouseButtonDblClick) {
            // The flag is cleared before loading so that the next double-click needs a fresh click
            // on an item. The event is consumed either way, so the list's own double-click
            // handling never runs.
            const bool load = itemClicked_;
            itemClicked_ = false;
            if (load) {
                ButtonClicked(LoadSelection);
            }
            return true;
        }
    } else if (watched == list_) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter on an empty list is swallowed. Otherwise it still needs a selected item
                // inside ButtonClicked.
                if (list_->count() > 0) {
                    ButtonClicked(LoadSelection);
                }
                return true;
            }
        } else if (event->type() == QEvent::FocusIn && list_->count() > 0) {
            // Tab from the list goes on to Load Selection; Start with Blank
            // moves to the end of the order.
            setTabOrder(buttons_[Cancel], buttons_[StartWithBlank]);
        }
    }
    // All other events take the normal path.
    return QDialog::eventFilter(watched, event);
}

void NewForm::keyPressEvent(QKeyEvent* event)
{
    // Neither Enter nor Esc presses a button by itself.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Accepting the key here skips QDialog's handling, in which Escape would reject and Enter
        // would press the default button.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void NewForm::closeEvent(QCloseEvent* event)
{
    // The title-bar close box means Cancel.
    if (!buttonPressed_) {
        // The close box counts as Cancel only when no button has set the result;
        // QDialog::closeEvent then closes the window.
        cancelClicked_ = true;
    }
    QDialog::closeEvent(event);
}

} // namespace tolve
