#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tolve {

class RoundaboutDataClass;

// "Export settings": the export centre, the point of the CAD coordinate
// system where the roundabout centre is to lie, edited in place in the
// central area of the project's description. Numbers are shown with eight
// decimals and read with a point as the decimal sign, whatever the locale;
// a text that is not a number as a whole is not stored and keeps the dialog
// open.
//
// OK stores each box that holds a number and closes the dialog when both
// do. The title-bar button (and Esc) cancels: the centre is put back as it
// was when the dialog opened, and Cancelled() tells the caller not to
// export.
class ExportCentreCoords : public QDialog {
    Q_OBJECT
public:
    explicit ExportCentreCoords(QWidget* parent = nullptr);

    // The description whose export centre is edited; set before showing.
    void SetRndaboutData(RoundaboutDataClass* data);
    bool Cancelled() const { return cancelled_; }

    QLineEdit* Text1() const { return text1_; }
    QLineEdit* Text2() const { return text2_; }
    QPushButton* cmdOK() const { return cmdOK_; }

    // The box text of a centre value: "#0.00000000".
    static QString CentreText(double value);

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OKClicked();

    RoundaboutDataClass* data_ = nullptr;
    double openedX_ = 0;
    double openedY_ = 0;
    bool cancelled_ = false;

    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

} // namespace tolve
