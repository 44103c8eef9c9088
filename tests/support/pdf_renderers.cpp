/*
 * Renders one page of a PDF to an image by running pdftoppm or gs as a child process that writes
 * into a temporary folder, then loading the file it wrote. The shades pick the netpbm format: PBM
 * for mono, PPM for colour, PGM for grey. pdftoppm does the cropping itself, while for Ghostscript
 * the whole page is rendered and then cut.
 */
#include "pdf_renderers.h"

#include <QProcess>
#include <QTemporaryDir>

namespace corvane::test {

QImage renderPdfPage(const QString& pdf, int page, const PdfRendering& rendering,
                     const QRect& crop) {
    QTemporaryDir folder;
    const bool mono = rendering.shades == RenderShades::Mono;
    const bool colour = rendering.shades == RenderShades::Colour;
    // The suffix matches the netpbm format the chosen renderer writes, so the loaded file and the
    // requested shades agree.
    const QString output = folder.filePath(mono     ? QStringLiteral("page.pbm")
                                           : colour ? "page.ppm"
                                                    : "page.pgm");
    const QString pageText = QString::number(page);
    const QString dpi = QString::number(rendering.dotsPerInch);
    QString program;
    QStringList arguments;
    if (rendering.renderer == PdfRenderer::Poppler) {
        program = QStringLiteral("pdftoppm");
        arguments = {"-r", dpi, "-f", pageText, "-l", pageText, "-singlefile"};
        if (!colour) arguments << (mono ? "-mono" : "-gray");
        // A null crop renders the whole page.
        if (!crop.isNull()) {
            arguments << "-x" << QString::number(crop.x()) << "-y" << QString::number(crop.y())
                      << "-W" << QString::number(crop.width()) << "-H"
                      << QString::number(crop.height());
        }
        // pdftoppm takes an output root and, with -singlefile, adds only the extension, so cutting
        // off the four characters ".pbm", ".pgm" or ".ppm" makes it write exactly `output`.
        arguments << pdf << output.chopped(4);
    } else {
        program = QStringLiteral("gs");
        arguments = {"-q",
                     "-dNOPAUSE",
                     "-dBATCH",
                     "-dSAFER",
                     mono     ? "-sDEVICE=pbmraw"
                     : colour ? "-sDEVICE=ppmraw"
                              : "-sDEVICE=pgmraw",
                     "-r" + dpi,
                     "-dFirstPage=" + pageText,
                     "-dLastPage=" + pageText,
                     "-sOutputFile=" + output,
                     pdf};
    }
    QProcess process;
    process.start(program, arguments);
    // If the renderer does not finish within two minutes, or exits with a nonzero code, the result
    // is a null image. The temporary folder and its file go away on return either way.
    if (!process.waitForFinished(120000) || process.exitCode() != 0) return {};
    const QImage image =
        QImage(output).convertToFormat(colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);
    // Poppler renders only the part asked for.
    return crop.isNull() || rendering.renderer == PdfRenderer::Poppler ? image : image.copy(crop);
}

}  // namespace corvane::test
