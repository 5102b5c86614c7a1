#pragma once

#include "report/Graphics.h"
#include "report/Report.h"
#include "report/TextComponents.h"
#include "ui/Form.h"
#include "ui_U_Relatorio_Default5.h"

/// The page frame of the listings: A4 portrait, 10 mm margins, the company's logo and the title in the
/// page header (QRBand2), and in the page footer (QRBand4) " ORVEN - Sistemas Corporativos", the print
/// date and time after "Emissão:" and the page number after "Página:". It prints its header and footer
/// also without rows.
///
/// Positions and sizes are given in layout units (screen pixels at 96 per inch, as grid column widths
/// are), in which the band is 718 wide in portrait.
class TF_Relatorio_Default5 {
public:
    TF_Relatorio_Default5();
    ~TF_Relatorio_Default5();
    TF_Relatorio_Default5(const TF_Relatorio_Default5&) = delete;
    TF_Relatorio_Default5& operator=(const TF_Relatorio_Default5&) = delete;

    /// Millimetres of `unidades` layout units, and the whole layout units of `mm`.
    static double mm(double unidades);
    static int unidades(double mm);
    /// Places a component; arguments in layout units.
    static void posiciona(report::Component& Item, double Left, double Top, double Width, double Height);
    /// The band's width in layout units for the page's orientation (718 portrait, 1046 landscape).
    int LarguraBanda() const;
    bool Retrato() const;
    /// Turns the page to landscape; the title, the header line and the footer line follow the band.
    void Paisagem();

    /// The report; its title "Visualização" is the caption of the preview.
    report::Report F_Relatorio_Default5;
    report::Band& QRBand2;
    report::Image& QRImage1;
    /// The title, right-aligned to the band: "Título do Relatório" until set.
    report::Label& QRLabel1;
    report::Line& QRShape2;
    report::Band& QRBand4;
    report::Line& ShapeRodape;
    report::Label& QRLabel4;
    report::Label& QRLabel5;
    report::SystemVariable& QRSysData1;
    report::Label& QRLabel6;
    report::SystemVariable& QRSysData2;
    /// 1 once the logo has been read for this report.
    int QRImage1Tag = 0;

    /// Both load the logo of the current company, at most once per report and never with an error.
    void QuickRepBeforePrint();
    void QRBand2BeforePrint();

    /// Shows the pages in the preview window (modal), from which they can be printed or saved as PDF.
    void Preview();

private:
    void CarregaLogo();
};

/// The preview of a listing: the pages one at a time, maximized and fitted to the window, with page
/// buttons, printing and saving as PDF.
class TF_Relatorio_Default5Preview : public ui::Form, public Ui::TF_Relatorio_Default5Preview {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default5Preview(QWidget* owner = nullptr);

    /// Shows `Documento` modally under its title and returns when the window closes.
    void Execute(const report::Document& Documento);

    void B_ImprimeClick();
    /// Asks for a file name (PDF) and writes the pages there.
    void B_SalvaClick();
    void B_SairClick();
};
