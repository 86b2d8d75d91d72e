/*
 * Builds the Approach Curves dialog as a thin view over a ReverseCurvesModel: each control hands
 * its input to the model, and Sync copies the model's state back into every control. Clicks on the
 * auto-calc, right curve type and navigation buttons run through Act, which calls the model and
 * then Sync. Typed text is only recorded on each keystroke and is validated when FieldDialog asks
 * for a commit. Enabling is never set on widgets directly: the model queues display steps, and
 * Sync replays them on the ControlGroupClass groups built in BuildControlGroups. The syncing_ flag
 * keeps the controls' own signals from feeding back into the model while Sync rewrites them.
 */
#include "dialogs/reverse_curves_form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolve {

namespace {

// Makes a captioned group box. Bold is set on the box's font, which Qt passes on to child widgets
// that don't set their own, so the radio buttons under a bold frame are set back to normal weight
// below.
QGroupBox* Frame(const char* caption, bool bold, QWidget* parent)
{
    auto* f = new QGroupBox(QString::fromLatin1(caption), parent);
    if (bold) {
        QFont font = f->font();
        font.setBold(true);
        f->setFont(font);
    }
    return f;
}

} // namespace

// Apart from frames_, the control arrays are 1-based and leave slot 0 null, so an index matches
// both the object name and the model's field or option number.
ReverseCurvesForm::ReverseCurvesForm(DialogPrompt& prompt, QWidget* parent) : FieldDialog(parent), model_(prompt)
{
    setWindowTitle(QStringLiteral("Approach Curves"));
    // frames_[1] is the outer box holding the title, the definition choice and both edges;
    // frames_[0] and frames_[2] to frames_[12] are nested inside it.
    frames_[1] = new QGroupBox(this);
    auto* outer = new QVBoxLayout(frames_[1]);

    // The ## placeholders stay only until the first Sync, which sets the title from the model.
    title_ = new QLabel(QStringLiteral("Approach Curve ## of ##"), frames_[1]);
    title_->setObjectName(QStringLiteral("labData0"));
    title_->setAlignment(Qt::AlignCenter);
    QFont big = title_->font();
    big.setPointSize(14);
    title_->setFont(big);
    outer->addWidget(title_);

    frames_[0] = Frame("Define Approach Curve by Specifying", true, frames_[1]);
    {
        auto* l = new QVBoxLayout(frames_[0]);
        auto* group = new QButtonGroup(frames_[0]);
        autoCalc_[1] = new QRadioButton(QStringLiteral("Arc Details (automatically calculate start tangent details)"), frames_[0]);
        autoCalc_[2] = new QRadioButton(QStringLiteral("Start Tangent Details (automatically calculate arc details)"), frames_[0]);
        for (int i = 1; i <= 2; ++i) {
            autoCalc_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optAutoCalc%1").arg(i));
            QFont normal = autoCalc_[static_cast<std::size_t>(i)]->font();
            normal.setBold(false);
            autoCalc_[static_cast<std::size_t>(i)]->setFont(normal);
            group->addButton(autoCalc_[static_cast<std::size_t>(i)]);
            l->addWidget(autoCalc_[static_cast<std::size_t>(i)]);
            // i is captured by value, so each button reports its own option number, 1 or 2, to the
            // model.
            connect(autoCalc_[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                    [this, i] { Act([&] { model_.ClickAutoCalc(i); }); });
        }
        // Arc details is the starting choice; Sync later checks whichever option the model holds.
        autoCalc_[1]->setChecked(true);
        outer->addWidget(frames_[0]);
    }

    // Builds one edge box. For the right edge the boxes go to frames_ 5 to 8 and the fields are
    // numbered 1 to 4; for the left edge the boxes go to 9 to 12 and the fields to 5 to 8. This
    // matches the model's numbering: radius and length at 1-2 and 5-6, bearing and offset at 3-4
    // and 7-8.
    auto buildEdge = [this](bool right, QWidget* parent) {
        const int base = right ? 5 : 9;
        const int fieldBase = right ? 1 : 5;
        QGroupBox* edge = Frame(right ? "Right Edge Details" : "Left Edge Details", true, parent);
        frames_[static_cast<std::size_t>(right ? 2 : 3)] = edge;
        auto* grid = new QGridLayout(edge);
        // Curve type.
        QGroupBox* type = Frame("Curve Type", false, edge);
        frames_[static_cast<std::size_t>(base)] = type;
        auto* typeLayout = new QGridLayout(type);
        auto* typeGroup = new QButtonGroup(type);
        auto& typeOpts = right ? rightCurveType_ : leftCurveType_;
        QLabel*& revr = right ? labRightRevr_ : labLeftRevr_;
        QLabel*& comp = right ? labRightComp_ : labLeftComp_;
        revr = new QLabel(QStringLiteral("Reverse Curve"), type);
        comp = new QLabel(QStringLiteral("Compound Curve"), type);
        for (int i = 1; i <= 2; ++i) {
            // The curve type buttons carry no text; the Reverse and Compound labels sit beside
            // them in column 1 and join the same control group in BuildControlGroups.
            typeOpts[static_cast<std::size_t>(i)] = new QRadioButton(type);
            typeOpts[static_cast<std::size_t>(i)]->setObjectName(
                QStringLiteral("opt%1CurveType%2").arg(right ? "Right" : "Left").arg(i));
            typeGroup->addButton(typeOpts[static_cast<std::size_t>(i)]);
            typeLayout->addWidget(typeOpts[static_cast<std::size_t>(i)], i - 1, 0);
            typeLayout->addWidget(i == 1 ? revr : comp, i - 1, 1);
            // Only the right curve type reports clicks; the left curve type is taken from the
            // model's left-chain result when Sync runs.
            if (right) {
                connect(typeOpts[static_cast<std::size_t>(i)], &QRadioButton::clicked, this,
                        [this, i] { Act([&] { model_.ClickRightCurveType(i); }); });
            }
        }
        // Arc details and start tangent.
        const char* frameCaptions[2] = {"Arc Details", "Start Tangent Details "};
        const char* fieldCaptions[4] = {"Radius : ", "Length : ", "Bearing : ", "Offset : "};
        QGroupBox* boxes[2];
        for (int b = 0; b < 2; ++b) {
            boxes[b] = Frame(frameCaptions[b], false, edge);
            frames_[static_cast<std::size_t>(base + 1 + b)] = boxes[b];
            auto* l = new QGridLayout(boxes[b]);
            for (int k = 0; k < 2; ++k) {
                // Worked: on the left edge fieldBase is 5, so the tangent box (b = 1) gets fields
                // 5 + 2 + 0 = 7 and 5 + 2 + 1 = 8.
                const int index = fieldBase + b * 2 + k;
                labels_[static_cast<std::size_t>(index)] = new QLabel(QString::fromLatin1(fieldCaptions[b * 2 + k]), boxes[b]);
                labels_[static_cast<std::size_t>(index)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                auto* field = new DialogField(index, boxes[b]);
                field->setObjectName(QStringLiteral("txtData%1").arg(index));
                field->setFixedWidth(90);
                fields_[static_cast<std::size_t>(index)] = field;
                AddField(field);
                // A keystroke only stores the text in the model and marks the field changed;
                // validation waits for CommitField. textEdited is not emitted for text set by
                // code, so Sync's writes are not recorded as edits.
                connect(field, &QLineEdit::textEdited, this,
                        [this, index](const QString& t) { model_.SetFieldText(index, t.toStdString()); });
                l->addWidget(labels_[static_cast<std::size_t>(index)], k, 0);
                l->addWidget(field, k, 1);
            }
        }
        // Edge type.
        QGroupBox* edgeType = Frame("Edge Type", false, edge);
        frames_[static_cast<std::size_t>(base + 3)] = edgeType;
        auto* edgeLayout = new QVBoxLayout(edgeType);
        auto* edgeGroup = new QButtonGroup(edgeType);
        auto& edgeOpts = right ? rightEdgeType_ : leftEdgeType_;
        const char* edgeCaptions[2] = {"Kerbing", "Edge Line "};
        for (int i = 1; i <= 2; ++i) {
            edgeOpts[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(edgeCaptions[i - 1]), edgeType);
            edgeOpts[static_cast<std::size_t>(i)]->setObjectName(
                QStringLiteral("opt%1EdgeType%2").arg(right ? "Right" : "Left").arg(i));
            edgeGroup->addButton(edgeOpts[static_cast<std::size_t>(i)]);
            edgeLayout->addWidget(edgeOpts[static_cast<std::size_t>(i)]);
            // Edge type clicks go straight to the model rather than through Act, so no Sync
            // follows them.
            connect(edgeOpts[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, right, i] {
                if (right) {
                    model_.ClickRightEdgeType(i);
                } else {
                    model_.ClickLeftEdgeType(i);
                }
            });
        }
        grid->addWidget(type, 0, 0);
        grid->addWidget(boxes[0], 0, 1);
        grid->addWidget(boxes[1], 0, 2);
        grid->addWidget(edgeType, 0, 3);
        return edge;
    };
    outer->addWidget(buildEdge(true, frames_[1]));
    outer->addWidget(buildEdge(false, frames_[1]));

    auto* strip = new QHBoxLayout;
    const char* captions[7] = {"", "Previous", "Next", "Add", "Delete", "OK", "Cancel"};
    for (int i = 1; i <= 6; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(captions[i]), this);
        b->setObjectName(QStringLiteral("cmdButton%1").arg(i));
        // With auto-default off, no push button takes Enter; Enter is left to the fields, which
        // commit on it.
        b->setAutoDefault(false);
        if (i >= 5) {
            QFont f = b->font();
            f.setBold(true);
            b->setFont(f);
        }
        buttons_[static_cast<std::size_t>(i)] = b;
        strip->addWidget(b);
    }
    connect(buttons_[1], &QPushButton::clicked, this, [this] { Act([&] { model_.ShowPreviousCurve(); }); });
    connect(buttons_[2], &QPushButton::clicked, this, [this] { Act([&] { model_.ShowNextCurve(); }); });
    connect(buttons_[3], &QPushButton::clicked, this, [this] { Act([&] { model_.AddCurve(); }); });
    connect(buttons_[4], &QPushButton::clicked, this, [this] { Act([&] { model_.DeleteCurve(); }); });
    // OK first lets FieldDialog commit the field being edited. When that commit fails, the dialog
    // stays open and Sync shows the model's text again. Only after a successful commit does
    // model_.OK store the current curve and copy the list to the caller's leg.
    connect(buttons_[5], &QPushButton::clicked, this, [this] {
        Guard([&] {
            if (!CommitBeforeOK()) {
                Sync();
                return;
            }
            model_.OK();
            QDialog::accept();
        });
    });
    // Cancel marks the model's state stale and hides the dialog. The next ReInitForm then rebuilds
    // the working copy from the caller's leg.
    connect(buttons_[6], &QPushButton::clicked, this, [this] {
        Guard([&] {
            model_.Cancel();
            QDialog::reject();
        });
    });

    auto* main = new QVBoxLayout(this);
    main->addWidget(frames_[1]);
    main->addLayout(strip);
    // The fixed-size constraint holds the dialog at its layout's size hint, so the user can't
    // resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    BuildControlGroups();
}

ReverseCurvesForm::~ReverseCurvesForm() = default;

void ReverseCurvesForm::BuildControlGroups()
{
    // Replaces any group already stored for g, so a second call, as made on every show, drops the
    // old groups and starts fresh ones.
    auto make = [this](ReverseCurvesModel::Group g, QWidget* frame, std::initializer_list<QWidget*> members) {
        auto group = std::make_unique<ControlGroupClass>();
        group->SetFrameObj(frame);
        for (QWidget* w : members) {
            group->InsertControl(w);
        }
        groups_[g] = std::move(group);
    };
    using M = ReverseCurvesModel;
    make(M::DefinedByGroup, frames_[0], {autoCalc_[1], autoCalc_[2]});
    make(M::RightCurveTypeGroup, frames_[5], {rightCurveType_[1], rightCurveType_[2], labRightRevr_, labRightComp_});
    make(M::RightArcGroup, frames_[6], {labels_[1], labels_[2], fields_[1], fields_[2]});
    make(M::RightTangentGroup, frames_[7], {labels_[3], labels_[4], fields_[3], fields_[4]});
    make(M::RightEdgeTypeGroup, frames_[8], {rightEdgeType_[1], rightEdgeType_[2]});
    // The edge groups hold no widgets of their own; the loop below nests the four sub-groups of
    // that side in them. SetGroupMode in the model mirrors this nesting by copying an edge group's
    // mode to the same four groups.
    make(M::RightEdgeGroup, frames_[2], {});
    for (M::Group g : {M::RightCurveTypeGroup, M::RightEdgeTypeGroup, M::RightArcGroup, M::RightTangentGroup}) {
        groups_[M::RightEdgeGroup]->InsertControl(groups_[g].get());
    }
    make(M::LeftCurveTypeGroup, frames_[9], {leftCurveType_[1], leftCurveType_[2], labLeftRevr_, labLeftComp_});
    make(M::LeftArcGroup, frames_[10], {labels_[5], labels_[6], fields_[5], fields_[6]});
    make(M::LeftTangentGroup, frames_[11], {labels_[7], labels_[8], fields_[7], fields_[8]});
    make(M::LeftEdgeTypeGroup, frames_[12], {leftEdgeType_[1], leftEdgeType_[2]});
    make(M::LeftEdgeGroup, frames_[3], {});
    for (M::Group g : {M::LeftCurveTypeGroup, M::LeftEdgeTypeGroup, M::LeftArcGroup, M::LeftTangentGroup}) {
        groups_[M::LeftEdgeGroup]->InsertControl(groups_[g].get());
    }
}

// Does nothing while Sync runs, so a signal raised by Sync's own writes can't re-enter the model.
// Otherwise the action and the Sync after it run together inside Guard.
void ReverseCurvesForm::Act(const std::function<void()>& action)
{
    if (syncing_) {
        return;
    }
    Guard([&] {
        action();
        Sync();
    });
}

void ReverseCurvesForm::Sync()
{
    // Stays set for the whole rewrite; Act and CommitField return early while it is set.
    syncing_ = true;
    for (int i = 1; i <= 8; ++i) {
        fields_[static_cast<std::size_t>(i)]->WriteText(QString::fromStdString(model_.FieldText(i)));
    }
    // The model's AutoCalc value indexes the array directly, so it must be 1 or 2.
    autoCalc_[static_cast<std::size_t>(model_.AutoCalc())]->setChecked(true);
    // A value other than 1 or 2 leaves that pair of options as it is.
    auto check = [](std::array<QRadioButton*, 3>& opts, int i) {
        if (i == 1 || i == 2) {
            opts[static_cast<std::size_t>(i)]->setChecked(true);
        }
    };
    check(rightCurveType_, model_.RightCurveType());
    check(leftCurveType_, model_.LeftCurveType());
    check(rightEdgeType_, model_.RightEdgeType());
    check(leftEdgeType_, model_.LeftEdgeType());
    // Steps are taken out of the model and replayed in the order they were queued, so each is
    // applied once and the last mode queued for a group is the one that stays. For example,
    // ClearRightSide queues 0 and then -2, leaving -2.
    for (const ReverseCurvesModel::DisplayStep& step : model_.TakeDisplaySteps()) {
        if (step.kind == ReverseCurvesModel::DisplayStep::GroupMode) {
            groups_.at(static_cast<std::size_t>(step.group))->SetMode(step.value);
        } else {
            // Any other step kind switches the second auto-calc option on or off.
            autoCalc_[2]->setEnabled(step.value != 0);
        }
    }
    title_->setText(QString::fromStdString(model_.Title()));
    buttons_[1]->setEnabled(model_.PreviousEnabled());
    buttons_[2]->setEnabled(model_.NextEnabled());
    // Add is re-labelled and enabled on every Sync; the model itself refuses an Add when the list
    // is full.
    buttons_[3]->setText(QStringLiteral("Add"));
    buttons_[3]->setEnabled(true);
    buttons_[4]->setEnabled(model_.DeleteEnabled());
    syncing_ = false;
}

void ReverseCurvesForm::showEvent(QShowEvent* event)
{
    FieldDialog::showEvent(event);
    // Load runs only when the model has no loaded window. Later shows keep the model's state and
    // just rebuild the groups and resync.
    Guard([&] {
        if (!model_.WindowLoaded()) {
            model_.Load();
        }
        BuildControlGroups();
        Sync();
    });
}

// Writes made by Sync don't count as commits. Whatever the model decides, Sync then shows the
// fields as the model now holds them.
bool ReverseCurvesForm::CommitField(int index)
{
    if (syncing_) {
        return true;
    }
    const bool accepted = model_.CommitField(index);
    Sync();
    if (!accepted) {
        DialogField* field = fields_.at(static_cast<std::size_t>(index));
        // The zero-delay timer runs once control returns to the event loop, after the focus change
        // that triggered the commit has completed, and then puts focus back on the rejected field.
        QTimer::singleShot(0, field, [field] { field->setFocus(); });
    }
    return accepted;
}

void ReverseCurvesForm::FieldFocused(int index)
{
    // The model trims blanks without marking the field changed, and the trimmed text is shown at
    // once, so focusing a field doesn't by itself mark it changed.
    model_.FocusField(index);
    fields_.at(static_cast<std::size_t>(index))->WriteText(QString::fromStdString(model_.FieldText(index)));
}

void ReverseCurvesForm::FieldEnter(int index) { CommitField(index); }

void ReverseCurvesForm::CancelRequested()
{
    // The close box: the window goes without storing anything; its next
    // use builds it again from the caller's leg.
    model_.Cancel();
    model_.Unload();
    QDialog::reject();
}

} // namespace tolve
