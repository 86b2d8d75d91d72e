#pragma once

#include <QSizeF>

#include <string>

class QPrinter;
class QWidget;

namespace tolve {

class AppPrompt;
class DrawingSurface;
class RoundaboutMainForm;

// Lets the user choose where File > Print goes. Tests put their own in its
// place to choose a PDF file without a dialog.
class PrinterChooser {
public:
    virtual ~PrinterChooser() = default;
    // Sets the chosen printer and number of copies on the printer; false
    // when the user cancelled.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
};

// The printer dialog (page range, selection and print-to-file choices
// hidden) when the system has a printer; otherwise printing goes to a PDF
// file whose name the prompt asks for.
class QtPrinterChooser : public PrinterChooser {
public:
    QtPrinterChooser(AppPrompt& prompt, QWidget* parent) : prompt_(prompt), parent_(parent) {}
    bool ChoosePrinter(QPrinter& printer) override;

private:
    AppPrompt& prompt_;
    QWidget* parent_;
};

namespace Printing {

inline constexpr const char* PrintTitle = "TOLVE - Print";

// The printer's paper in twips, in whole numbers.
QSizeF PaperTwips(const QPrinter& printer);

// One printed page on any surface: the window's page is the surface's size
// (twips / 56700 metres) while the drawing and the file-name stamp are
// drawn, and 1 m by 1 m again afterwards, also when the drawing fails.
// Errors of the drawing reach the caller.
void DrawPage(RoundaboutMainForm& form, DrawingSurface& page);

// File > Print: asks for the printer and the copies, draws the page on it
// and ends the document. A cancelled choice ends the command quietly; a
// printer that cannot be started or fails, or a drawing that fails, aborts
// the job and tells the user. True when the page was printed.
bool FilePrint(RoundaboutMainForm& form, PrinterChooser& chooser, AppPrompt& prompt);

} // namespace Printing
} // namespace tolve
