/*
 * Builds the start-up splash window and the About dialog. The splash picture is painted in code;
 * the title-and-version label is laid over it, the window is fixed to the picture's size and
 * centred on the primary screen. ShowPainted shows the window, pumps events until the display
 * exposes it, then paints it at once, so it stays visible while the caller does long work without
 * running the event loop. The About dialog stacks the title, a one-line description, read-only
 * terms text and an OK button, and is centred once it has its final size.
 */
#include "app/splash_form.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

#include "dialogs/window_placement.h"
#include "model/process_globals.h"

namespace tolve {
namespace {

// Both forms show this text; the title and version text are joined as they are, with nothing put
// between them.
QString TitleAndVersion()
{
    return QString::fromStdString(ApplicationTitle() + VersionText());
}

// The splash picture: a plan of a four-leg roundabout on a dark blue ground.
QPixmap SplashPicture()
{
    // The splash window takes exactly this 480 by 270 size. The centre (360, 135) sits at
    // mid-height and right of the middle.
    QPixmap picture(480, 270);
    picture.fill(QColor(16, 32, 72));
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(360, 135);
    p.setPen(QPen(QColor(200, 200, 200), 18));
    // Three legs run past the picture's edges; the west leg stops at x 230, inside the picture.
    for (const QPointF& end : {QPointF(360, -10), QPointF(490, 135), QPointF(360, 280), QPointF(230, 135)}) {
        p.drawLine(c, end);
    }
    // The ring is drawn after the legs and filled with the ground colour, so it covers where the
    // legs meet; the island (radius 36) is drawn on top of it.
    p.setBrush(QColor(16, 32, 72));
    p.setPen(QPen(QColor(200, 200, 200), 16));
    p.drawEllipse(c, 62, 62);
    p.setBrush(QColor(40, 110, 60));
    p.setPen(QPen(Qt::white, 2));
    p.drawEllipse(c, 36, 36);
    p.setPen(QPen(QColor(0, 255, 255), 2, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // Qt takes arc angles in sixteenths of a degree: this arc starts at 200 degrees and sweeps
    // 250, at radius 50, between the island and the ring.
    p.drawArc(QRectF(c.x() - 50, c.y() - 50, 100, 100), 200 * 16, 250 * 16);
    return picture;
}

// The frameless window centred on the primary screen.
void CentreSplash(QWidget& window)
{
    // With no primary screen the window stays where it is. The full screen geometry is used, so a
    // 480 by 270 window on a 1920 by 1080 screen moves to (720, 405).
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        window.move(area.x() + (area.width() - window.width()) / 2, area.y() + (area.height() - window.height()) / 2);
    }
}

} // namespace

SplashForm::SplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("SplashForm"));
    picSplash_ = new QLabel(this);
    const QPixmap picture = SplashPicture();
    picSplash_->setPixmap(picture);
    picSplash_->resize(picture.size());

    labAppName_ = new QLabel(TitleAndVersion(), this);
    // The label is a child placed over the picture at (20, 20); adjustSize runs after the font is
    // set, so the label fits the larger text.
    labAppName_->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = labAppName_->font();
    font.setPointSize(24);
    font.setBold(true);
    labAppName_->setFont(font);
    labAppName_->setStyleSheet(QStringLiteral("color: yellow; background: transparent;"));
    labAppName_->move(20, 20);
    labAppName_->adjustSize();

    // The size is fixed before centring because CentreSplash reads the window's width and height.
    setFixedSize(picture.size());
    CentreSplash(*this);
}

void SplashForm::ShowPainted()
{
    show();
    // A window is painted only once the display has mapped and exposed it,
    // which it reports by an event: wait for that (a little while at most),
    // then paint and hand the picture to the display.
    QElapsedTimer waited;
    waited.start();
    // windowHandle is null until the native window exists. The wait ends after 2000 ms even if the
    // window was never exposed, and the window is repainted either way.
    while ((windowHandle() == nullptr || !windowHandle()->isExposed()) && waited.elapsed() < 2000) {
        QApplication::processEvents();
        QThread::msleep(5);
    }
    // repaint paints at once, where update would only queue the paint for a later pass of the
    // event loop.
    repaint();
    QApplication::processEvents();
}

AboutForm::AboutForm(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutForm"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QString::fromStdString("About " + ApplicationTitle()));

    label1_ = new QLabel(TitleAndVersion(), this);
    QFont font = label1_->font();
    font.setPointSize(font.pointSize() + 4);
    font.setBold(true);
    label1_->setFont(font);

    auto* rights = new QLabel(QStringLiteral("Roundabout layout, vehicle path and accident prediction tool."), this);
    auto* terms = new QPlainTextEdit(this);
    terms->setReadOnly(true);
    terms->setPlainText(QStringLiteral(
        "TOLVE draws the layout of one roundabout from its description, fits the fastest vehicle paths through "
        "it, estimates 85th-percentile speeds and predicts accident rates and costs for each movement. It writes "
        "a safety report and a 12d Model export of the layout and the paths.\n\n"
        "The results are an aid to the judgement of a qualified road safety engineer. Check every design "
        "against the standards that apply to it; the program's output does not replace that check."));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label1_);
    layout->addWidget(rights);
    layout->addWidget(terms);
    layout->addWidget(buttons);
    resize(460, 300);
    // Centred after resize, so the placement uses the dialog's final size.
    WindowPlacement::CentreOnScreen(*this);
}

} // namespace tolve
