/*
 * Builds the Qt dialog for leg details: a general tab for leg type and axis and two carriageway
 * tabs of width, lane, offset, radius, tangent point and edge-type controls. Each edit is passed
 * to a LegEditorModel by field index, and every change is followed by ShowLeg, which writes the
 * model's leg back into the widgets and enables them. ShowLeg sets showing_ while writing, so
 * field commits are ignored then. Leg navigation, OK and the approach curves dialog call the model
 * first and then redisplay.
 */
#include "dialogs/leg_form.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "dialogs/dialog_numbers.h"
#include "dialogs/reverse_curves_form.h"
#include "dialogs/window_placement.h"
#include "model/number_format.h"

namespace tolve {

namespace {

// Labels made here are right-aligned and vertically centred.
QLabel* RightLabel(const char* text, QWidget* parent)
{
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// Numbers are shown in DialogNumbers' general format, the same format the model uses in its range
// messages.
QString Num(double v) { return QString::fromStdString(DialogNumbers::General(v)); }

} // namespace

// model_ is built from curvesForm_'s model, so curvesForm_ must be declared before model_ in the
// class, since members initialise in declaration order.
LegForm::LegForm(DialogPrompt& prompt, QWidget* parent)
    : FieldDialog(parent), curvesForm_(std::make_unique<ReverseCurvesForm>(prompt, this)),
      model_(std::make_unique<LegEditorModel>(prompt, curvesForm_->Model()))
{
    setWindowTitle(QStringLiteral("Leg Details"));
    SetEscapeCancels(true);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("ssTabMain"));
    QWidget* pages[3];
    const char* captions[3] = {"General Details ", "Approach Carriageway Details ", "Departure Carriageway Details "};
    for (int i = 0; i < 3; ++i) {
        pages[i] = new QWidget(tabs_);
        auto* layout = new QVBoxLayout(pages[i]);
        // Each page has its own copy of the leg label; ShowLeg writes the same text to all three.
        legLabels_[static_cast<std::size_t>(i)] = new QLabel(QStringLiteral("Leg 1 of 1"), pages[i]);
        QLabel* label = legLabels_[static_cast<std::size_t>(i)];
        label->setObjectName(QStringLiteral("lblCurrentLeg%1").arg(i));
        label->setAlignment(Qt::AlignCenter);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(15.75);
        font.setItalic(true);
        label->setFont(font);
        label->setStyleSheet(QStringLiteral("color: darkblue"));
        layout->addWidget(label);
        tabs_->addTab(pages[i], QString::fromLatin1(captions[i]));
    }

    // Tab 0.
    {
        auto* layout = static_cast<QVBoxLayout*>(pages[0]->layout());
        auto* comprises = new QGroupBox(QStringLiteral("This Leg Comprises"), pages[0]);
        auto* cl = new QVBoxLayout(comprises);
        chkApproach_ = new QCheckBox(QStringLiteral("An Approach Carriageway"), comprises);
        chkDeparture_ = new QCheckBox(QStringLiteral("A Departure Carriageway"), comprises);
        chkApproach_->setObjectName(QStringLiteral("chkApproach"));
        chkDeparture_->setObjectName(QStringLiteral("chkDeparture"));
        cl->addWidget(chkApproach_);
        cl->addWidget(chkDeparture_);
        layout->addWidget(comprises, 0, Qt::AlignHCenter);
        // A click changes the leg type at once and redisplays, which enables or disables the
        // carriageway tabs and axis fields.
        connect(chkApproach_, &QCheckBox::clicked, this, [this](bool on) {
            Guard([&] {
                model_->SetApproach(on);
                ShowLeg();
            });
        });
        connect(chkDeparture_, &QCheckBox::clicked, this, [this](bool on) {
            Guard([&] {
                model_->SetDeparture(on);
                ShowLeg();
            });
        });
        auto* row = new QHBoxLayout;
        fraBearing_ = new QGroupBox(QStringLiteral("Bearing of Leg Axis"), pages[0]);
        auto* bl = new QHBoxLayout(fraBearing_);
        DialogField* bearing = AddLegField(Field::LegBearing, fraBearing_);
        auto* bearingUnits = new QLabel(QStringLiteral("degrees"), fraBearing_);
        bl->addWidget(bearing);
        bl->addWidget(bearingUnits);
        fraOffset_ = new QGroupBox(QStringLiteral("Offset to Leg Axis"), pages[0]);
        auto* ol = new QGridLayout(fraOffset_);
        DialogField* offset = AddLegField(Field::LegOffset, fraOffset_);
        auto* offsetUnits = new QLabel(QStringLiteral("m"), fraOffset_);
        auto* negative = new QLabel(QStringLiteral("Negative for Left"), fraOffset_);
        auto* positive = new QLabel(QStringLiteral("Positive for Right"), fraOffset_);
        ol->addWidget(offset, 0, 0);
        ol->addWidget(offsetUnits, 0, 1);
        ol->addWidget(negative, 1, 0, 1, 2);
        ol->addWidget(positive, 2, 0, 1, 2);
        // These widgets are enabled together from AxisEnabled in UpdateControls.
        axisWidgets_ = {fraBearing_, bearing, bearingUnits, fraOffset_, offset, offsetUnits, negative, positive};
        row->addWidget(fraBearing_);
        row->addWidget(fraOffset_);
        layout->addLayout(row);
        layout->addStretch();
    }

    // Tabs 1 and 2.
    auto buildSide = [this](QWidget* page, bool entry) {
        auto* layout = static_cast<QVBoxLayout*>(page->layout());
        auto* row = new QHBoxLayout;
        auto* details = new QGroupBox(entry ? QStringLiteral("Approach Details") : QStringLiteral("Departure Details"), page);
        auto* dl = new QGridLayout(details);
        const char* names[3] = {entry ? "Approach Width : " : "Departure Width : ",
                                entry ? "Number of Approach Lanes : " : "Number of Departure Lanes : ",
                                "Offset to Median Edge : "};
        const Field fs[3] = {entry ? Field::ApproachWidth : Field::DepartureWidth,
                             entry ? Field::ApproachLanes : Field::DepartureLanes,
                             entry ? Field::ApproachOffset : Field::DepartureOffset};
        for (int k = 0; k < 3; ++k) {
            dl->addWidget(RightLabel(names[k], details), k, 0);
            dl->addWidget(AddLegField(fs[k], details), k, 1);
            // The lane count has no unit label.
            if (k != 1) {
                dl->addWidget(new QLabel(QStringLiteral("m"), details), k, 2);
            }
        }
        if (entry) {
            curvesButton_ = new QPushButton(QStringLiteral("Approach Curves ..."), details);
            curvesButton_->setObjectName(QStringLiteral("cmdApproachCurves"));
            curvesButton_->setAutoDefault(false);
            dl->addWidget(curvesButton_, 3, 0, 1, 3);
            connect(curvesButton_, &QPushButton::clicked, this, [this] { Guard([&] { ApproachCurvesClicked(); }); });
        }
        row->addWidget(details);
        for (int s = 0; s < 2; ++s) {
            // Side numbers 0 to 3 match the model's SetEdgeType: entry right, entry left, exit
            // right, exit left.
            const int side = (entry ? 0 : 2) + s;
            const char* title = entry ? (s == 0 ? "Entry Curve Details - Right Edge" : "Entry Curve Details - Left Edge")
                                      : (s == 0 ? "Exit Curve Details - Right Edge" : "Exit Curve Details - Left Edge");
            auto* box = new QGroupBox(QString::fromLatin1(title), page);
            auto* bl = new QGridLayout(box);
            const Field radius = entry ? (s == 0 ? Field::EntryRightRadius : Field::EntryLeftRadius)
                                       : (s == 0 ? Field::ExitRightRadius : Field::ExitLeftRadius);
            bl->addWidget(RightLabel("Radius : ", box), 0, 0);
            bl->addWidget(AddLegField(radius, box), 0, 1);
            bl->addWidget(new QLabel(QStringLiteral("m"), box), 0, 2);
            auto* tan = new QGroupBox(QStringLiteral("Tangent Point"), box);
            auto* tl = new QGridLayout(tan);
            for (int c = 0; c < 2; ++c) {
                tl->addWidget(RightLabel(c == 0 ? "x : " : "y : ", tan), c, 0);
                tangentLabels_[static_cast<std::size_t>(side)][static_cast<std::size_t>(c)] = new QLabel(tan);
                tl->addWidget(tangentLabels_[static_cast<std::size_t>(side)][static_cast<std::size_t>(c)], c, 1);
            }
            bl->addWidget(tan, 1, 0, 1, 3);
            auto* type = new QGroupBox(entry ? QStringLiteral("Edge Type") : QStringLiteral("Edge Type "), box);
            auto* typeLayout = new QVBoxLayout(type);
            auto* group = new QButtonGroup(type);
            for (int i = 1; i <= 2; ++i) {
                auto* opt = new QRadioButton(i == 1 ? QStringLiteral("Kerbing") : QStringLiteral("Edge Line"), type);
                // Options are stored at index 1 and 2 so the index equals the edge type passed to
                // the model.
                edgeOptions_[static_cast<std::size_t>(side)][static_cast<std::size_t>(i)] = opt;
                group->addButton(opt);
                typeLayout->addWidget(opt);
                connect(opt, &QRadioButton::clicked, this, [this, side, i] {
                    Guard([&] {
                        model_->SetEdgeType(side, static_cast<int16_t>(i));
                        ShowLeg();
                    });
                });
            }
            bl->addWidget(type, 2, 0, 1, 3);
            row->addWidget(box);
        }
        layout->addLayout(row);
        layout->addStretch();
    };
    buildSide(pages[1], true);
    buildSide(pages[2], false);
    // A click on a tab, Ctrl+Tab and Ctrl+Shift+Tab: keys typed next go to
    // the first field of the new page, not to the widget that last had the
    // focus on it.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { FocusFirstControl(true); });

    auto* buttons = new QHBoxLayout;
    prev_ = new QPushButton(QStringLiteral("<<  Previous Leg"), this);
    next_ = new QPushButton(QStringLiteral("Next Leg  >>"), this);
    remove_ = new QPushButton(QStringLiteral("Remove Leg"), this);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    // None of these buttons is auto-default.
    for (QPushButton* b : {prev_, next_, remove_, ok_, cancel_}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    for (QPushButton* b : {ok_, cancel_}) {
        QFont f = b->font();
        f.setBold(true);
        b->setFont(f);
    }
    connect(next_, &QPushButton::clicked, this, [this] {
        Guard([&] {
            if (model_->NextLeg()) {
                AfterMove();
            }
        });
    });
    connect(prev_, &QPushButton::clicked, this, [this] {
        Guard([&] {
            if (model_->PrevLeg()) {
                AfterMove();
            }
        });
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        Guard([&] {
            model_->RemoveLeg();
            AfterMove();
        });
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        Guard([&] {
            // The pending field edit must pass its rule before OK takes effect; if it is refused
            // the dialog stays open.
            if (!CommitBeforeOK()) {
                return;
            }
            // Model OK deletes legs with no carriageway and sets the result to 0 before the dialog
            // is accepted.
            model_->OK();
            QDialog::accept();
        });
    });
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });

    status_ = new QStatusBar(this);
    status_->setSizeGripEnabled(false);
    auto* main = new QVBoxLayout(this);
    main->addWidget(tabs_);
    main->addLayout(buttons);
    main->addWidget(status_);
    // The dialog takes the size its layout needs and cannot be resized.
    main->setSizeConstraint(QLayout::SetFixedSize);
}

LegForm::~LegForm() = default;

DialogField* LegForm::AddLegField(Field f, QWidget* parent)
{
    // The Field value is the field's index, the index later passed back to CommitField and
    // FieldEnter.
    auto* field = new DialogField(static_cast<int>(f), parent);
    // Wide enough for the longest value a field shows whole: a radius of
    // eight digits with three decimals and a sign.
    const int text = field->fontMetrics().horizontalAdvance(QStringLiteral("-99999999.999"));
    // For example, a text advance of 100 pixels gives a width of 112, and narrow fonts still get
    // 90.
    field->setFixedWidth(std::max(90, text + 12));
    fields_[f] = field;
    AddField(field);
    return field;
}

QRadioButton* LegForm::EdgeTypeOption(int side, int i) const
{
    // at() throws for a side or option index outside the stored arrays.
    return edgeOptions_.at(static_cast<std::size_t>(side)).at(static_cast<std::size_t>(i));
}

QLabel* LegForm::TangentLabel(int side, int coordinate) const
{
    return tangentLabels_.at(static_cast<std::size_t>(side)).at(static_cast<std::size_t>(coordinate));
}

void LegForm::reInitialize() { model_->reInitialize(); }

void LegForm::UnloadApproachCurves()
{
    // The curves model forgets its leg before unloading.
    curvesForm_->Model().ForgetLeg();
    curvesForm_->Model().Unload();
}

int16_t LegForm::ShowDialog(const std::function<int(QDialog&)>& runner)
{
    // A description is created before the first showing, so the model's calls during the show have
    // data.
    if (!model_->RoundaboutData()) {
        model_->reInitialize();
    }
    model_->BeginShowing();
    // Any close that never reaches the model's OK reports Cancel.
    model_->SetResult(1);
    // A runner, when given, replaces the modal exec with its own way of running the dialog.
    if (runner) {
        runner(*this);
    } else {
        exec();
    }
    return model_->Result();
}

void LegForm::showEvent(QShowEvent* event)
{
    // Only a show requested by the program is centred; a spontaneous show from the window system
    // keeps its place.
    if (!event->spontaneous()) {
        layout()->activate();
        if (parentWidget() != nullptr) {
            WindowPlacement::CentreOnOwner(*this, *parentWidget());
        } else {
            WindowPlacement::CentreOnScreen(*this);
        }
    }
    FieldDialog::showEvent(event);
    // Each show brings the current leg into range and recalculates its tangent points before the
    // widgets are filled.
    Guard([&] {
        model_->Activate();
        ShowLeg();
    });
    if (!event->spontaneous()) {
        FocusFirstControl(false);
    }
}

void LegForm::ShowLeg()
{
    const LegClass* leg = model_->CurrentLeg();
    if (!leg) {
        return;
    }
    // While set, CommitField treats field changes as display writes and commits nothing.
    showing_ = true;
    chkApproach_->setChecked((leg->legType() & 1) != 0);
    chkDeparture_->setChecked((leg->legType() & 2) != 0);
    auto write = [this](Field f, const QString& text) {
        // Clearing the modified flag after each write keeps redisplayed text from being committed
        // as a user edit.
        fields_.at(f)->WriteText(text);
        fields_.at(f)->SetModified(false);
    };
    write(Field::LegBearing, Num(leg->LegBearing()));
    write(Field::LegOffset, Num(leg->LegOffset()));
    write(Field::ApproachWidth, Num(leg->EntRoadWidth()));
    write(Field::ApproachLanes, QString::number(leg->EntNoOfLanes()));
    write(Field::ApproachOffset, Num(leg->EntOffset()));
    write(Field::EntryRightRadius, Num(leg->EntRightRadius()));
    write(Field::EntryLeftRadius, Num(leg->EntLeftRadius()));
    write(Field::DepartureWidth, Num(leg->ExitRoadWidth()));
    write(Field::DepartureLanes, QString::number(leg->ExitNoOfLanes()));
    write(Field::DepartureOffset, Num(leg->ExitOffset()));
    write(Field::ExitRightRadius, Num(leg->ExitRightRadius()));
    write(Field::ExitLeftRadius, Num(leg->ExitLeftRadius()));
    const PointRecord points[4] = {model_->EntRightTanPoint(), model_->EntLeftTanPoint(), model_->ExitRightTanPoint(),
                                   model_->ExitLeftTanPoint()};
    const int16_t types[4] = {leg->EntRightEdgeType(), leg->EntLeftEdgeType(), leg->ExitRightEdgeType(),
                              leg->ExitLeftEdgeType()};
    for (std::size_t s = 0; s < 4; ++s) {
        tangentLabels_[s][0]->setText(QString::fromStdString(DialogNumbers::Fixed(points[s].X, 3)));
        tangentLabels_[s][1]->setText(QString::fromStdString(DialogNumbers::Fixed(points[s].Y, 3)));
        // An edge type other than 1 and 2 selects neither option.
        QButtonGroup* group = edgeOptions_[s][1]->group();
        group->setExclusive(false);
        edgeOptions_[s][1]->setChecked(types[s] == 1);
        edgeOptions_[s][2]->setChecked(types[s] == 2);
        group->setExclusive(true);
    }
    const QString label = QString::fromStdString(model_->LegLabel());
    for (QLabel* l : legLabels_) {
        l->setText(label);
    }
    showing_ = false;
    // Enabling runs after every display, so it always matches the leg just shown.
    UpdateControls();
}

void LegForm::UpdateControls()
{
    tabs_->setTabEnabled(1, model_->TabEnabled(1));
    tabs_->setTabEnabled(2, model_->TabEnabled(2));
    tabs_->setTabEnabled(0, true);
    const bool axis = model_->AxisEnabled();
    for (QWidget* w : axisWidgets_) {
        w->setEnabled(axis);
    }
    DialogField* left = fields_.at(Field::EntryLeftRadius);
    QPalette palette = left->palette();
    // While approach curves exist, the entry left radius shows as read-only and frameless on the
    // button colour, with a tooltip saying why.
    if (model_->EntLeftRadiusLocked()) {
        left->setReadOnly(true);
        left->setFrame(false);
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
        left->setToolTip(QStringLiteral("May not be changed while approach curves are present"));
    } else {
        left->setReadOnly(false);
        left->setFrame(true);
        palette.setColor(QPalette::Base, QPalette().color(QPalette::Base));
        left->setToolTip(QString());
    }
    left->setPalette(palette);
    prev_->setEnabled(model_->PrevLegEnabled());
    next_->setEnabled(model_->NextLegEnabled());
}

void LegForm::AfterMove()
{
    // The tab is read before ShowLeg, which can disable tabs, so the model sees the tab that was
    // in front before the move.
    const int tab = tabs_->currentIndex();
    ShowLeg();
    tabs_->setCurrentIndex(model_->TabAfterMove(tab));
    FocusFirstControl(true);
}

QWidget* LegForm::FirstControl(bool textField) const
{
    QWidget* page = tabs_->currentWidget();
    if (page == nullptr) {
        return nullptr;
    }
    // The focus chain holds each page's controls in their Tab order.
    QWidget* first = nullptr;
    // Each candidate must lie on the page, take Tab focus, be enabled and visible, and not hand
    // focus to a proxy.
    for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) == 0 || !w->isEnabled() ||
            !w->isVisibleTo(page) || w->focusProxy() != nullptr) {
            continue;
        }
        // With textField set the first DialogField wins; if the page has none, the first focusable
        // control is used.
        if (!textField || qobject_cast<DialogField*>(w) != nullptr) {
            return w;
        }
        if (first == nullptr) {
            first = w;
        }
    }
    return first;
}

void LegForm::FocusFirstControl(bool textField)
{
    // Focus is only moved while the dialog is visible, so tab changes during construction do
    // nothing.
    if (!isVisible()) {
        return;
    }
    QWidget* w = FirstControl(textField);
    if (w == nullptr) {
        return;
    }
    w->setFocus(Qt::OtherFocusReason);
    // Selecting the text lets the next keys replace the field's value.
    if (auto* field = qobject_cast<DialogField*>(w)) {
        field->selectAll();
    }
}

bool LegForm::CommitField(int index)
{
    DialogField* field = fields_.at(static_cast<Field>(index));
    // Unchanged fields, and writes made while ShowLeg runs, count as accepted without calling the
    // model.
    if (!field->Modified() || showing_) {
        return true;
    }
    // Both width texts are passed as typed, because the lane rules read them rather than the
    // stored widths.
    const bool accepted = model_->CommitField(static_cast<Field>(index), field->text().toStdString(),
                                              fields_.at(Field::ApproachWidth)->text().toStdString(),
                                              fields_.at(Field::DepartureWidth)->text().toStdString());
    // The redisplay replaces refused text with the stored values and shows recalculated points and
    // radii.
    ShowLeg();
    return accepted;
}

void LegForm::FieldEnter(int index)
{
    // Enter commits even when refused, and selecting all leaves the field ready for the next
    // entry.
    CommitField(index);
    fields_.at(static_cast<Field>(index))->selectAll();
}

void LegForm::ApproachCurvesClicked()
{
    model_->PrepareApproachCurves();
    ReverseCurvesForm& form = *curvesForm_;
    if (curvesRunner_) {
        curvesRunner_(form);
    } else {
        form.exec();
    }
    // An error caught while the curves dialog ran is rethrown here, before the model is used
    // again.
    form.RethrowPendingError();
    // Activate recalculates the leg's tangent points after the curves dialog has had the leg.
    model_->Activate();
    ShowLeg();
}

void LegForm::CancelRequested()
{
    // The model's result is set to Cancel before the dialog is rejected.
    model_->Cancel();
    QDialog::reject();
}

} // namespace tolve
