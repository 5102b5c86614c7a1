/*
 * Builds the frame a listing is printed in, with logo and title at the top and date and page
 * number at the bottom, and shows the finished pages in a modal window. Positions are written in
 * layout units and turned into millimetres as the components are placed. Preview() generates the
 * document once, the before-print handlers fetch the logo, and the window then shows, prints and
 * saves those same pages. A change of orientation has to come before generating, and before a
 * listing measures the band for its own columns.
 */
#include "U_Relatorio_Default5.h"

#include <cmath>
#include <memory>

#include <QFileDialog>
#include <QPixmap>
#include <QStyle>

#include "U_ORVEN.h"
#include "report/PdfWriter.h"
#include "report/PrinterDevice.h"
#include "report/Viewer.h"

namespace {

constexpr double unidadesPorPolegada = 96;
constexpr double mmPorPolegada = 25.4;
// Heights in layout units: 60 * 25.4 / 96 gives a header of 15.875 mm, and 24 gives a footer of
// 6.35 mm. The lowest parts, the header line at 56 + 2 and the footer texts at 6 + 16, end inside
// them.
constexpr double cabecalho = 60;
constexpr double rodape = 24;

report::Font fonte(double pontos)
{
    report::Font font;
    font.pointSize = pontos;
    return font;
}

} // namespace

// The component members are references, bound here to what the bands create. The report is
// declared first in the class and both bands before their components, so what an initializer uses
// already exists; reordering the members would break that.
TF_Relatorio_Default5::TF_Relatorio_Default5()
    : QRBand2(F_Relatorio_Default5.pageHeader())
    , QRImage1(QRBand2.add<report::Image>(QStringLiteral("QRImage1")))
    , QRLabel1(QRBand2.add<report::Label>(QStringLiteral("QRLabel1"), QStringLiteral("Título do Relatório")))
    , QRShape2(QRBand2.add<report::Line>(QStringLiteral("QRShape2"), report::Line::Position::Top))
    , QRBand4(F_Relatorio_Default5.pageFooter())
    , ShapeRodape(QRBand4.add<report::Line>(QStringLiteral("ShapeRodape"), report::Line::Position::Top))
    , QRLabel4(QRBand4.add<report::Label>(QStringLiteral("QRLabel4"),
                                          QStringLiteral(" ORVEN - Sistemas Corporativos")))
    , QRLabel5(QRBand4.add<report::Label>(QStringLiteral("QRLabel5"), QStringLiteral("Emissão:")))
    , QRSysData1(QRBand4.add<report::SystemVariable>(QStringLiteral("QRSysData1"),
                                                     report::SystemVariable::Kind::PrintDateTime))
    , QRLabel6(QRBand4.add<report::Label>(QStringLiteral("QRLabel6"), QStringLiteral("Página:")))
    , QRSysData2(QRBand4.add<report::SystemVariable>(QStringLiteral("QRSysData2"),
                                                     report::SystemVariable::Kind::PageNumber))
{
    F_Relatorio_Default5.setTitle(QStringLiteral("Visualização"));
    // The handlers capture this, so the object must stay at its address while the report can run;
    // the deleted copy constructor rules out moves as well.
    F_Relatorio_Default5.setBeforePrint([this] { QuickRepBeforePrint(); });
    // Measured with the orientation the page has now; Paisagem() later widens the parts that must
    // follow the band.
    const int largura = LarguraBanda();

    QRBand2.setHeight(mm(cabecalho));
    QRBand2.setBeforePrint([this] { QRBand2BeforePrint(); });
    posiciona(QRImage1, 0, 0, 120, 50);
    posiciona(QRLabel1, 0, 14, largura, 24);
    QRLabel1.setFont(fonte(14));
    QRLabel1.setAlignment(Qt::AlignRight);
    posiciona(QRShape2, 0, 56, largura, 2);

    QRBand4.setHeight(mm(rodape));
    posiciona(ShapeRodape, 0, 0, largura, 2);
    posiciona(QRLabel4, 0, 6, 260, 16);
    QRLabel4.setFont(fonte(10));
    posiciona(QRLabel5, 400, 6, 48, 16);
    posiciona(QRSysData1, 450, 6, 130, 16);
    posiciona(QRLabel6, 600, 6, 48, 16);
    // The page number takes the rest of the band, 718 - 648 = 70 units in portrait, and ends at
    // its right edge.
    posiciona(QRSysData2, 648, 6, largura - 648, 16);
    QRSysData2.setAlignment(Qt::AlignRight);
    for (report::TextComponent* item :
         std::initializer_list<report::TextComponent*>{&QRLabel5, &QRSysData1, &QRLabel6, &QRSysData2})
        item->setFont(fonte(8));
}

TF_Relatorio_Default5::~TF_Relatorio_Default5() = default;

double TF_Relatorio_Default5::mm(double unidades)
{
    return unidades * mmPorPolegada / unidadesPorPolegada;
}

// Rounds down so that a width made from the result stays within the page: 190 mm is 718.11 units
// and gives 718, and mm(718) is 189.97 mm.
int TF_Relatorio_Default5::unidades(double mm)
{
    // A hair over the whole unit so that the millimetres of a whole unit give it back.
    return int(std::floor(mm * unidadesPorPolegada / mmPorPolegada + 1e-6));
}

void TF_Relatorio_Default5::posiciona(report::Component& Item, double Left, double Top, double Width,
                                      double Height)
{
    Item.setGeometry(QRectF(mm(Left), mm(Top), mm(Width), mm(Height)));
}

int TF_Relatorio_Default5::LarguraBanda() const
{
    return unidades(F_Relatorio_Default5.pageSetup().printableWidth());
}

bool TF_Relatorio_Default5::Retrato() const
{
    return F_Relatorio_Default5.pageSetup().orientation == QPageLayout::Portrait;
}

void TF_Relatorio_Default5::Paisagem()
{
    // The orientation is changed first because LarguraBanda() reads it from the page setup; the
    // other way round the old width would come back.
    F_Relatorio_Default5.pageSetup().orientation = QPageLayout::Landscape;
    const double largura = mm(LarguraBanda());
    for (report::Component* item :
         std::initializer_list<report::Component*>{&QRLabel1, &QRShape2, &ShapeRodape}) {
        QRectF box = item->geometry();
        // Moves the right edge and keeps the left one, so the box grows to the new width; the
        // right-aligned title moves out with it.
        box.setRight(largura);
        item->setGeometry(box);
    }
}

// Both before-print handlers come here, and whichever runs first does the work. A hidden image
// leaves the tag at 0, so the logo can still be loaded if the image is shown later. Setting the
// tag to another value beforehand keeps a picture the listing has put in itself.
void TF_Relatorio_Default5::CarregaLogo()
{
    if (!QRImage1.isVisible() || QRImage1Tag != 0)
        return;
    // Set before the read, so that a read that yields nothing or fails is not repeated by the
    // other handler.
    QRImage1Tag = 1;
    const std::unique_ptr<QPixmap> logo = LogotipoEmpresa();
    // Without a logo the image gets an empty picture and the rest of the header prints as usual.
    QRImage1.setPicture(logo ? logo->toImage() : QImage());
}

void TF_Relatorio_Default5::QuickRepBeforePrint()
{
    CarregaLogo();
}

void TF_Relatorio_Default5::QRBand2BeforePrint()
{
    CarregaLogo();
}

void TF_Relatorio_Default5::Preview()
{
    // Declared before the window, so the pages outlive it. An error while generating leaves here
    // before a window exists.
    const report::Document documento = F_Relatorio_Default5.generate();
    const std::unique_ptr<TF_Relatorio_Default5Preview> preview(
        ui::create<TF_Relatorio_Default5Preview>(nullptr));
    preview->Execute(documento);
}

// --- preview -----------------------------------------------------------------------------------------

TF_Relatorio_Default5Preview::TF_Relatorio_Default5Preview(QWidget* owner)
    : ui::Form(owner)
{
    setupUi(this);
    B_Primeira->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    B_Anterior->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    B_Proxima->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    B_Ultima->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    Viewer->setZoomMode(report::Viewer::ZoomMode::WholePage);

    connect(B_Primeira, &QToolButton::clicked, Viewer, &report::Viewer::firstPage);
    connect(B_Anterior, &QToolButton::clicked, Viewer, &report::Viewer::priorPage);
    connect(B_Proxima, &QToolButton::clicked, Viewer, &report::Viewer::nextPage);
    connect(B_Ultima, &QToolButton::clicked, Viewer, &report::Viewer::lastPage);
    connect(Viewer, &report::Viewer::statusChanged, L_Status, &QLabel::setText);
    ui::connect(B_Imprime, &QToolButton::clicked, this, &TF_Relatorio_Default5Preview::B_ImprimeClick);
    ui::connect(B_Salva, &QToolButton::clicked, this, &TF_Relatorio_Default5Preview::B_SalvaClick);
    ui::connect(B_Sair, &QToolButton::clicked, this, &TF_Relatorio_Default5Preview::B_SairClick);
}

void TF_Relatorio_Default5Preview::Execute(const report::Document& Documento)
{
    setWindowTitle(Documento.title);
    Viewer->setDocument(Documento);
    // Adding the flag to the current state keeps the other state bits of the window.
    setWindowState(windowState() | Qt::WindowMaximized);
    showModal();
}

void TF_Relatorio_Default5Preview::B_ImprimeClick()
{
    // Prints the document the viewer holds, so the paper matches the screen even if the data has
    // changed since.
    report::PrinterDevice::print(Viewer->document(), this);
}

void TF_Relatorio_Default5Preview::B_SalvaClick()
{
    QString arquivo = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar"), {},
                                                   QStringLiteral("Arquivo PDF (*.pdf)"));
    // A cancelled dialog returns an empty name, and nothing is written.
    if (arquivo.isEmpty())
        return;
    // The dialog may return a name typed without extension: "lista" becomes "lista.pdf", while
    // "LISTA.PDF" stays as it is.
    if (!arquivo.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        arquivo += QLatin1String(".pdf");
    report::writePdf(Viewer->document(), arquivo);
}

void TF_Relatorio_Default5Preview::B_SairClick()
{
    close();
}
