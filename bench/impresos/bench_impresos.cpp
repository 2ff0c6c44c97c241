// Times the print of form A2 with every row filled, from the press of the print button to the
// first page of the preview painted, over a stored impreso (whose window stays open, so that the
// same print repeats). Prints the times and exits 0.

#include "database/basedatos.h"
#include "impresos/a2/frmDatosImpreso_A2.h"
#include "impresos/a2/integracion.h"
#include "platform/db/connection.h"
#include "platform/ui/dialogservice.h"
#include "shell/frmMenu.h"
#include "shell/frmVisorCrystal.h"
#include "shell/modFunciones.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers every message with its default, so that nothing waits for a user.
class SinDialogos final : public platform::ui::DialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& mensaje) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(mensaje.text));
        return platform::ui::dismissedAnswer(mensaje.buttons);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetup(QWidget*, QPrinter*) override { return false; }
    bool print(QWidget*, QPrinter*) override { return false; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int openDocument(QWidget*, const QString&) override { return 0; }
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::ui::installDialogService(std::make_unique<SinDialogos>());
    QTemporaryDir carpeta;
    const QString fichero = carpeta.path() + QStringLiteral("/Usuarios.qst");
    database::crearBaseDeDatos(fichero);
    modFunciones::establecerCarpetaPrograma(carpeta.path() + QLatin1Char('/'));
    modFunciones::rutaBD = carpeta.path() + QLatin1Char('/');
    modFunciones::cadenaConexion = platform::db::connectionStringFor(fichero);
    {
        platform::db::Connection conexion;
        conexion.open(modFunciones::cadenaConexion);
        conexion.executeScript(QStringLiteral(
            "INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli, Ape_Cli) VALUES (1, 'ARQUITECTO', 'Ana', 'Pérez');"
            "INSERT INTO OTROS (Codigo_Cli, Categoria, Nombre_Cli, Ape_Cli) VALUES (2, 'ARQUITECTO', 'Luis', 'Gil');"
            "INSERT INTO CLIENTES (Codigo_Cli, Nombre_Cli, Ape_Cli) VALUES (1, 'Promociones', 'del Sur');"
            "INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV,"
            " EXPFFO, Codigo_Cliente) VALUES (1, 'Vivienda unifamiliar', 'Calle Mayor 3', 'Villanueva', 'Toledo',"
            " '2024/1', 'R-1', '2024-03-05', '2025-06-30', 1);"
            "INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 1, 0);"
            "INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, EsPropiaSociedad) VALUES (1, 2, 0);"
            "INSERT INTO datosA2 (Clave, PRYCOD, PRYNOM, LUGAR, FECHA, TIPODOC) VALUES (1, 1, 'Vivienda', 'Toledo',"
            " '7 de mayo de 2025', 'A2');"));
        conexion.close();
    }

    frmMenu menu;
    integrarImpresoA2(menu);
    menu.resize(1024, 768);
    menu.show();
    auto ventana = std::make_unique<frmDatosImpreso_A2>();
    ventana->iniciar({QStringLiteral("MODIFICAR"), {}, QStringLiteral("1"), {}});
    frmDatosImpreso_A2* a2 = ventana.get();
    menu.gestorVentanas().mostrar(std::move(ventana));
    for (std::size_t caja = 0; caja < a2->txt_NumEjemplares.size(); ++caja) {
        a2->txt_NumEjemplares.at(caja)->setText(QString::number(caja + 1));
        a2->chk_VB.at(caja)->setChecked(true);
    }
    for (QLineEdit* nombre : a2->txt_NombreDocumento)
        nombre->setText(QStringLiteral("Documento con un nombre largo escrito a mano"));
    a2->txt_Observaciones->setPlainText(QString(250, QLatin1Char('o')));

    constexpr int Veces = 20;
    std::vector<double> tiempos;
    for (int vez = 0; vez <= Veces; ++vez) {
        QElapsedTimer reloj;
        reloj.start();
        a2->tlb_BotoneraImprimir_ButtonClick();
        frmVisorCrystal* vista = frmVisorCrystal::abierto();
        if (!vista) {
            std::fprintf(stderr, "no preview\n");
            return 1;
        }
        vista->viewer()->grab();
        const double ms = double(reloj.nsecsElapsed()) / 1e6;
        if (vez > 0) // the first print loads the fonts and the layout
            tiempos.push_back(ms);
    }
    std::sort(tiempos.begin(), tiempos.end());
    std::printf(
        "A2 print to first preview page, every row filled, %d runs: median %.1f ms, best %.1f ms, worst %.1f ms\n",
        Veces, tiempos.at(tiempos.size() / 2), tiempos.front(), tiempos.back());
    frmVisorCrystal::cerrarAbierto();
    return 0;
}
