// Times the print of every impreso, from the press of its print button to the first page of its
// preview painted: each stored impreso, every field filled, opened through its maintenance list
// as a user opens it (its window stays open, so that the same print repeats), and each blank form
// of the lists. Prints one line per impreso and a RATIO line for scripts/bench, then exits (1 when
// a print did not reach its preview).

#include "base/procedimiento.h"
#include "impresos/a1_b2/integracion.h"
#include "impresos/a2/integracion.h"
#include "impresos/a3/integracion.h"
#include "impresos/a4_a5/integracion.h"
#include "impresos/certificates/integracion.h"
#include "impresos/common/catalogoImpresos.h"
#include "impresos/fees/integracion.h"
#include "informes/frmVisorCrystal.h"
#include "lists/frmBuscar.h"
#include "lists/salidasListados.h"
#include "people/integracion.h"
#include "platform/ui/dialogservice.h"
#include "tests/support/formularios.h"
#include "tests/support/gui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QToolBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Veces = 20;
constexpr double Objetivo = 20; // milliseconds at the median
constexpr int Arquitectos = 7;
constexpr int LineasFactura = 30;
const QString Selector = u"frmSeleccionarTipoCertificado"_s;

// Answers every message with its default, so that nothing waits for a user, and counts them: a
// print that shows one did not go the way a print goes.
class SinDialogos final : public platform::ui::DialogService
{
public:
    platform::ui::Button message(QWidget*, const platform::ui::Message& mensaje) override
    {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(mensaje.text));
        ++mensajes;
        return platform::ui::dismissedAnswer(mensaje.buttons);
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    QString openFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    bool pageSetup(QWidget*, QPrinter*) override { return false; }
    bool print(QWidget*, QPrinter*) override { return false; }
    std::optional<QFont> chooseFont(QWidget*, const QFont&) override { return std::nullopt; }
    int openDocument(QWidget*, const QString&) override { return 0; }

    int mensajes = 0;
};

// People, a project with seven architects, and one stored impreso of every kind with every field
// filled: A2 with every row, the invoice with thirty fee lines, the notice with ten people.
QString semilla()
{
    QString sql = uR"(
INSERT INTO Config (Municipio, IVA, IRPF, AgenciaTributaria, Modulo)
    VALUES ('Villanueva de la Sierra', 21, 15, 'Delegación de Toledo', 485);
INSERT INTO CLIENTES (Codigo_Cli, esR, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Tfno_Cli) VALUES (1, 1, 'Promociones', 'del Sur SA', 'A45000001', 'Plaza de España 2', '45002', 'Toledo',
    'Toledo', '925111111');
INSERT INTO REPRESENTANTES (Codigo_Cli, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli, Provincia_Cli,
    Representacion) VALUES (1, 'Carmen', 'Ortiz Navarro', '33333333C', 'Calle Ancha 5', '45003', 'Toledo', 'Toledo',
    'Administradora');
INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp, Municipio_Cli,
    Provincia_Cli, Tfno_Cli, Correo_Cli, NumColegiado, Colegio) VALUES
    (11, 'ARQUITECTO TECNICO', 0, 'Marta', 'Gómez Prieto', '11111111H', 'Calle del Pozo 8', '45004', 'Toledo',
     'Toledo', '600111222', 'marta@gomez.es', '311', 'COAAT Toledo'),
    (12, 'ARQUITECTO TECNICO', 0, 'Jorge', 'Lara Vidal', '22222222J', 'Calle Nueva 1', '45005', 'Toledo', 'Toledo',
     '600222333', 'jorge@lara.es', '312', 'COAAT Toledo'),
    (13, 'ARQUITECTO TECNICO', 0, 'Elena', 'Ruiz Campos', '44444444K', 'Calle Alta 4', '45006', 'Toledo', 'Toledo',
     '600333444', 'elena@ruiz.es', '313', 'COAAT Toledo'),
    (14, 'ARQUITECTO TECNICO', 0, 'Pablo', 'Serrano Gil', '55555555L', 'Calle Baja 6', '45007', 'Toledo', 'Toledo',
     '600444555', 'pablo@serrano.es', '314', 'COAAT Toledo'),
    (21, 'CONSTRUCTOR', 0, 'Construcciones', 'Tajo SL', 'B45000021', 'Polígono Sur 9', '45008', 'Toledo', 'Toledo',
     '925222333', 'obras@tajo.es', NULL, NULL);
INSERT INTO Proyectos_A (PryCod, Trabajo, Emplazamiento, Municipio, Provincia, EXPNUM, EXPREF, EXPFV, EXPFFO,
    Codigo_Cliente, Codigo_Representante, Codigo_SeguridadSalud, ARQREG, Codigo_Constructor)
    VALUES (1, 'Vivienda unifamiliar aislada con garaje y piscina', 'Calle Mayor 3, esquina a la calle del Prado',
    'Villanueva de la Sierra', 'Toledo', '2024/0153', 'REF-88', '2024-03-05', '2025-06-30', 1, 1, 1, 1, 21);
INSERT INTO Aparejadores_Proyecto (PryCod, Codigo_Apa) VALUES (1, 11), (1, 12);
INSERT INTO Constructores_Proyecto (PryCod, Codigo_Cons) VALUES (1, 21);
INSERT INTO Costes (CODIGO, TIPO, DESCRIPCION, CT, CC) VALUES ('V1', 'VIVIENDAS', 'Vivienda unifamiliar', 1.2, 0.9);

INSERT INTO datosA1B2 (Clave, PRYCOD, PRYNOM, OBS1SI, OBS1NO, OBS2SI, OBS2NO, CONDICIONES, LUGAR_A1, FECHA_A1,
    LUGAR_B2, FECHA_B2, TIPODOC) VALUES
    (1, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'X', '', '', 'X',
     'Pago de los honorarios a treinta días de la presentación de cada fase del trabajo, sin retención alguna',
     'Toledo', '2 de enero de 2025', '', '', 'A1'),
    (2, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'X', '', 'X', '', '', '', '', 'Toledo',
     '3 de enero de 2025', 'B2');
INSERT INTO datosA3 (Clave, PRYNOM, PRYCOD, USO1, USO2, USO3, USO4, USO5, USO6, SUP1, SUP2, SUP3, SUP4, SUP5, SUP6,
    CT1, CT2, CT3, CT4, CT5, CT6, CC1, CC2, CC3, CC4, CC5, CC6, CR1, CR2, CR3, CR4, CR5, CR6, MODULO, CREF1, CREF2,
    CREF3, CREF4, CREF5, CREF6, COSTE1, COSTE2, COSTE3, COSTE4, COSTE5, COSTE6, SUP, CREF, PEM, COSTE_TOTAL, LUGAR,
    FECHA) VALUES (1, 'Vivienda unifamiliar aislada con garaje y piscina', 1, 'Vivienda unifamiliar', 'Garaje',
    'Piscina', 'Trastero', 'Porche', 'Urbanización', '1.234,50', '250,00', '48,00', '30,00', '25,00', '600,00',
    '1,20', '1,00', '0,80', '0,70', '0,60', '0,20', '0,90', '1,10', '1,00', '1,00', '0,90', '1,00', '1,0800',
    '1,1000', '0,8000', '0,7000', '0,5400', '0,2000', '485,00', '523,80', '533,50', '388,00', '339,50', '261,90',
    '97,00', '646.631,10', '133.375,00', '18.624,00', '10.185,00', '6.547,50', '58.200,00', '2.187,50', '', '',
    '873.563,10', 'Toledo', '4 de enero de 2025');
INSERT INTO datosA4A5 (Clave, PRYCOD, PRYNOM, TIPODOC, LUGARVIS, FECHAVIS, LUGARA4, FECHAA4, PLAMUN, FAPMUN, PLAPAR,
    FAPPAR, OBS, PLAN1, PROY1, PLAN2, PROY2, PLAN3, PROY3, PLAN4, PROY4, PLAN5, PROY5, PLAN6, PROY6, LUGARA5,
    FECHAA5) VALUES
    (1, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'A4', 'Toledo', '05/03/2024', 'Toledo',
     '5 de enero de 2025', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', ''),
    (2, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'A5', '', '', '', '', 'Plan General de Ordenación',
     '12/04/2001', 'Plan Parcial Sector 4', '03/05/2005',
     'La parcela linda con suelo no urbanizable por su lado norte, sin otras observaciones que señalar',
     'Residencial unifamiliar', 'Residencial unifamiliar', '0,5 m2/m2', '0,32 m2/m2', 'Dos plantas', 'Dos plantas',
     '7,00 m', '6,80 m', '3,00 m a linderos', '3,50 m a linderos', '40 %', '28 %', 'Toledo', '6 de enero de 2025');
INSERT INTO datosCOORDINADOR_SEGURIDAD_Y_SALUD (Clave, PRYCOD, PRYNOM, LUGARVIS, FECHAVIS, LUGAR, FECHA)
    VALUES (1, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'Toledo', '05/03/2024', 'Toledo',
    '7 de enero de 2025');
INSERT INTO datosFinObra (Clave, PRYNOM, PRYCOD, APADEM, LUGAR1, ARQDEM, LUGAR2, FFIN, FECHALICENCIA, FECHA, TIPODOC)
    VALUES (1, 'Vivienda unifamiliar aislada con garaje y piscina', 1, 'Toledo', 'Toledo', 'Toledo', 'Toledo',
    '30/06/2025', '02/01/2024', '8 de enero de 2025', 'CFO');
INSERT INTO datosCERTIFICADO (Clave, CodArq, NomArq, Texto, Lugar, Fecha) VALUES (1, 1, 'Ana Pérez Gil',
    'Que la obra de vivienda unifamiliar aislada con garaje y piscina, situada en la calle Mayor 3 de Villanueva de la
Sierra, se ha ejecutado bajo su dirección de acuerdo con el proyecto visado y las condiciones de la licencia
municipal de obras, y que se encuentra en condiciones de ser utilizada para el uso al que se destina.
Y para que así conste a los efectos oportunos, firma el presente certificado.', 'Toledo', '9 de enero de 2025');
INSERT INTO datosB4 (Clave, PERNOM, PERCOD, PERNIF, PERDOM, PERMUN, PERPRO, PERTEL, PERCP, PAGNOM, PAGCOD, PAGNIF,
    PAGDOM, PAGMUN, PAGPRO, PAGTEL, PAGCP, AgenciaTributaria, Ejercicio, FechaPresentacion, NumJustificante,
    Rendimientos, Retencion, ImporteIntegro, LUGAR, FECHA, TipoPerceptor, TipoCertificado) VALUES
    (1, 'Ana Pérez Gil', 1, '10000001A', 'Calle del Arquitecto 1', 'Toledo', 'Toledo', '925000001', '45001',
     'Promociones del Sur SA', 1, 'A45000001', 'Plaza de España 2', 'Toledo', 'Toledo', '925111111', '45002',
     'Delegación de Toledo', '2024', '20/01/2025', '1112223334445', '12.345,67', '1.851,85', '12.345,67', 'Toledo',
     '10 de enero de 2025', NULL, 'A'),
    (2, 'Ana Pérez Gil', 1, '10000001A', 'Calle del Arquitecto 1', 'Toledo', 'Toledo', '925000001', '45001',
     'Luis Ruiz Mora', 2, '10000002A', 'Calle del Arquitecto 2', 'Toledo', 'Toledo', '925000002', '45001',
     'Delegación de Toledo', '2024', '20/01/2025', '1112223334446', '6.543,21', '981,48', '6.543,21', 'Toledo',
     '11 de enero de 2025', 'AR', 'P');
INSERT INTO datosCOMUNICADO_DIRECCION_Y_COORDINADOR (Clave, PRYCOD, PRYNOM, LUGAR, FECHA)
    VALUES (1, 1, 'Vivienda unifamiliar aislada con garaje y piscina', 'Toledo', '12 de enero de 2025');
INSERT INTO DirectoresObra_Impreso (Id_Impreso, Codigo_DirectorObra) VALUES (1, 1), (1, 2), (1, 3), (1, 4);
INSERT INTO DirectoresDeEjecucion_Impreso (Id_Impreso, Codigo_DirectorEjec) VALUES (1, 11), (1, 12), (1, 13);
INSERT INTO CoordinadorSS_Impreso (Id_Impreso, Codigo_Coordinador, TipoPerceptor)
    VALUES (1, 5, 'AR'), (1, 14, 'AT'), (1, 6, 'AR');
)"_s;

    const QStringList nombres {u"Ana"_s, u"Luis"_s, u"Pedro"_s, u"Rosa"_s, u"Juan"_s, u"Eva"_s, u"Teresa"_s};
    const QStringList apellidos {u"Pérez Gil"_s,     u"Ruiz Mora"_s,     u"Sanz Herrero"_s,   u"Vidal Roca"_s,
                                 u"Mora Castillo"_s, u"Ramos Delgado"_s, u"Fernández Arias"_s};
    for (int arquitecto = 1; arquitecto <= Arquitectos; ++arquitecto) {
        sql += uR"(INSERT INTO OTROS (Codigo_Cli, Categoria, esS, Nombre_Cli, Ape_Cli, NIF, "Dirección_Cli", cp,
    Municipio_Cli, Provincia_Cli, Tfno_Cli, Correo_Cli, NumColegiado, Colegio) VALUES (%1, 'ARQUITECTO', 0, '%2', '%3',
    '1000000%1A', 'Calle del Arquitecto %1', '45001', 'Toledo', 'Toledo', '92500000%1', 'estudio%1@correo.es',
    '100%1', 'COA Castilla-La Mancha');
INSERT INTO Arquitectos_Proyecto (PryCod, Codigo_Arq, NumCol, PorPar_Arq, EsAutorProyecto, PerteneceSociedad,
    EsPropiaSociedad) VALUES (1, %1, '100%1', '%4', 1, 0, 0);
INSERT INTO Autores_Proyecto (PryCod, Codigo_Arq) VALUES (1, %1);
)"_s.arg(arquitecto)
                   .arg(nombres.at(arquitecto - 1), apellidos.at(arquitecto - 1),
                        arquitecto == 1 ? u"40,00"_s : u"10,00"_s);
    }

    sql += u"INSERT INTO datosA2 (Clave, PRYCOD, PRYNOM, "_s;
    QStringList columnas;
    QStringList valores;
    for (int documento = 1; documento <= 32; ++documento) {
        const QString numero = u"%1"_s.arg(documento, 2, 10, QLatin1Char('0'));
        columnas << u"NDOC"_s + numero << u"VBDOC"_s + numero;
        valores << QString::number(documento) << u"1"_s;
    }
    for (const char* numero : {"04", "12", "18", "19", "22", "23", "25", "26", "27", "28", "30"}) {
        columnas << u"TXTDOC"_s + QLatin1String(numero);
        valores << u"'Documento con un nombre largo escrito a mano'"_s;
    }
    sql += columnas.join(u", "_s)
        + u", OBSDOC, LUGAR, FECHA, TIPODOC) VALUES (1, 1, 'Vivienda unifamiliar aislada con garaje y piscina', "_s
        + valores.join(u", "_s) + u", '%1', 'Toledo', '1 de enero de 2025', 'A2');\n"_s.arg(QString(250, u'o'));

    // Invoice 1 of architect 1, its fee lines adding up to its amount.
    qint64 centimos = 0;
    for (int linea = 1; linea <= LineasFactura; ++linea) {
        const qint64 importe = 10000 + linea * 2575;
        centimos += importe;
        sql += u"INSERT INTO Detalle_Factura_Honorarios (Id_Factura, Concepto, Importe) VALUES (1, "
               "'Honorarios de la fase %1 del trabajo profesional, según el encargo', %2);\n"_s.arg(linea)
                   .arg(double(importe) / 100, 0, 'f', 2);
    }
    const qint64 iva = (centimos * 21 + 50) / 100;
    const qint64 irpf = (centimos * 15 + 50) / 100;
    const auto euros = [](qint64 valor) {
        return QString::number(double(valor) / 100, 'f', 2);
    };
    sql += uR"(INSERT INTO datosB1B3B4 (Clave, PRYNOM, PRYCOD, NUMFAC, REGCLI, IMPORTE, IVA, TOTAL, IRPF, EURABON,
    TXTABON, ARQNOM, ARQCOD, ARQNIF, ARQDOM, ARQMUN, ARQPRO, ARQTEL, ARQCP, AgenciaTributaria, LUGAR, FECHA, TIPODOC)
    VALUES (1, 'Vivienda unifamiliar aislada con garaje y piscina', 1, '2025/17', 'R-7', %1, %2, %3, %4, %5,
    'Importe en letra', 'Ana Pérez Gil', 1, '10000001A', 'Calle del Arquitecto 1', 'Toledo', 'Toledo', '925000001',
    '45001', 'Delegación de Toledo', 'Toledo', '13 de enero de 2025', 'B1');
)"_s.arg(euros(centimos), euros(iva), euros(centimos + iva), euros(irpf), euros(centimos + iva - irpf));
    return sql;
}

struct Tiempos
{
    double mediana = 0;
    double mejor = 0;
    double peor = 0;
};

// The print of one impreso, repeated: each run from the press that starts it to the first page
// of its preview painted. What a run leaves to the event loop (windows closed on the way) is done
// between runs, outside the time.
class Banco
{
public:
    Banco(testsupport::EntornoFormularios& entorno, SinDialogos& dialogos)
        : m_entorno(entorno)
        , m_dialogos(dialogos)
    { }

    // Times imprimir, then prints its line; a run that shows a message or no preview fails the
    // impreso.
    void medir(const QString& impreso, const QString& detalle, const std::function<void()>& imprimir)
    {
        std::vector<double> tiempos;
        const int mensajesAntes = m_dialogos.mensajes;
        for (int vez = 0; vez <= Veces; ++vez) {
            QElapsedTimer reloj;
            reloj.start();
            imprimir();
            frmVisorCrystal* vista = frmVisorCrystal::abierto();
            if (!vista || m_dialogos.mensajes != mensajesAntes) {
                fallo(impreso, vista ? "a message was shown" : "no preview");
                return;
            }
            vista->viewer()->grab();
            const double ms = double(reloj.nsecsElapsed()) / 1e6;
            if (vez > 0) // the first print loads the fonts and the layout
                tiempos.push_back(ms);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        std::sort(tiempos.begin(), tiempos.end());
        const Tiempos t {tiempos.at(tiempos.size() / 2), tiempos.front(), tiempos.back()};
        std::printf("%s print to first preview page, %s, %d runs: median %.1f ms, best %.1f ms, worst %.1f ms\n",
                    qPrintable(impreso), qPrintable(detalle), Veces, t.mediana, t.mejor, t.peor);
        m_ratios << u"RATIO\t%1 print to first preview page, %2\t%3\t-\t-\tunder %4 ms at the median\n"_s.arg(
            impreso, detalle, QString::number(t.mediana, 'f', 1), QString::number(Objetivo, 'f', 0));
        frmVisorCrystal::cerrarAbierto();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The stored impreso clave of the list of the form's menu entry, opened with its "Modificar".
    QWidget* abrirGuardado(const QString& formulario, const QString& ventana, qint32 clave)
    {
        frmBuscar* lista = m_entorno.abrirLista(formulario);
        if (!lista || !testsupport::EntornoFormularios::seleccionarFila(*lista, u"K"_s + QString::number(clave)))
            return nullptr;
        lista->cmd_Modificar->click();
        return m_entorno.ventana(ventana);
    }

    // Prints the stored impreso clave of the form's list (formulario: "A1", "B4_Propio"; codigo: its
    // code in the catalogue) from its window; opcion is the variant the end-of-works certificate's
    // chooser prints.
    void guardado(const QString& impreso, const QString& detalle, const QString& formulario, const QString& codigo,
                  qint32 clave, std::optional<int> opcion = std::nullopt)
    {
        const catalogoImpresos::Impreso* catalogo = catalogoImpresos::porCodigo(codigo);
        QWidget* ventana = catalogo ? abrirGuardado(formulario, catalogo->ventana, clave) : nullptr;
        if (!ventana) {
            fallo(impreso, "its window did not open");
            return;
        }
        medir(impreso, detalle, [&] {
            testsupport::imprimir(ventana);
            if (opcion)
                elegirVariante(*opcion);
        });
        procedimiento::cerrarVentana(ventana);
        cerrarLista();
    }

    // Prints the blank form of the form's list.
    void enBlanco(const QString& impreso, const QString& formulario, std::optional<int> opcion = std::nullopt)
    {
        frmBuscar* lista = m_entorno.abrirLista(formulario);
        if (!lista) {
            fallo(impreso, "its list did not open");
            return;
        }
        medir(impreso, u"blank form"_s, [&] {
            lista->tlb_BotoneraExportar->actions().at(salidasListados::ImpresoEnBlanco - 1)->trigger();
            if (opcion)
                elegirVariante(*opcion);
        });
        cerrarLista();
    }

    const QStringList& ratios() const { return m_ratios; }
    bool correcto() const { return m_correcto; }

private:
    void elegirVariante(int opcion)
    {
        QWidget* selector = m_entorno.ventana(Selector);
        if (!selector)
            return;
        if (auto* boton = selector->findChild<QRadioButton*>(u"opt_Impreso_%1"_s.arg(opcion)))
            boton->setChecked(true);
        testsupport::pulsar(selector, u"cmd_Imprimir"_s);
    }

    void cerrarLista()
    {
        if (QWidget* lista = m_entorno.lista())
            procedimiento::cerrarVentana(lista);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void fallo(const QString& impreso, const char* motivo)
    {
        std::printf("!! %s: %s\n", qPrintable(impreso), motivo);
        m_correcto = false;
        frmVisorCrystal::cerrarAbierto();
    }

    testsupport::EntornoFormularios& m_entorno;
    SinDialogos& m_dialogos;
    QStringList m_ratios;
    bool m_correcto = true;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    auto dialogos = std::make_unique<SinDialogos>();
    SinDialogos& contador = *dialogos;
    platform::ui::installDialogService(std::move(dialogos));
    const QString sql = semilla();
    testsupport::EntornoFormularios entorno(sql.toUtf8().constData(), [](frmMenu& menu) {
        integrarProfesionales(menu);
        integrarImpresosA1B2(menu);
        integrarImpresoA2(menu);
        integrarImpresoA3(menu);
        integrarImpresosA4A5(menu);
        integrarImpresosHonorarios(menu);
        integrarCertificados(menu);
    });
    Banco banco(entorno, contador);

    const QString arquitectos = u"%1 architects"_s.arg(Arquitectos);
    const QString campos = u"every field filled"_s;
    banco.guardado(u"A2"_s, u"every row filled"_s, u"A2"_s, u"A2"_s, 1);
    banco.guardado(u"A1"_s, arquitectos, u"A1"_s, u"A1"_s, 1);
    banco.guardado(u"B2"_s, campos, u"B2"_s, u"B2"_s, 2);
    banco.guardado(u"A3"_s, u"six uses"_s, u"A3"_s, u"A3"_s, 1);
    banco.guardado(u"A4"_s, campos, u"A4"_s, u"A4"_s, 1);
    banco.guardado(u"A5"_s, campos, u"A5"_s, u"A5"_s, 2);
    banco.guardado(u"CSS"_s, arquitectos, u"CSS"_s, u"CSS"_s, 1);
    const char* const variantes[]
        = {"joint", "architect alone", "legalisation, joint", "legalisation, architect alone"};
    for (int opcion = 0; opcion < 4; ++opcion)
        banco.guardado(u"CFO"_s, QString::fromUtf8(variantes[opcion]), u"CertificadoFinObra"_s, u"CFO"_s, 1, opcion);
    banco.guardado(u"B1"_s, u"%1 fee lines"_s.arg(LineasFactura), u"B1"_s, u"B1B3"_s, 1);
    banco.guardado(u"B3"_s, campos, u"B3"_s, u"B1B3"_s, 1);
    banco.guardado(u"B4"_s, u"paid by others"_s, u"B4_Ajeno"_s, u"B4_A"_s, 1);
    banco.guardado(u"B4"_s, u"own"_s, u"B4_Propio"_s, u"B4_P"_s, 2);
    banco.guardado(u"Certificado"_s, u"a long text"_s, u"Certificado"_s, u"CERTIFICADO"_s, 1);
    banco.guardado(u"CDC"_s, u"10 people"_s, u"ComunicadoDireccionCoordinador"_s, u"CDC"_s, 1);

    // The blank forms, each from the list that prints it (both withholding certificates share one).
    const std::pair<const char*, const char*> blancos[] = {{"A1", "A1"},
                                                           {"B2", "B2"},
                                                           {"A2", "A2"},
                                                           {"A3", "A3"},
                                                           {"A4", "A4"},
                                                           {"A5", "A5"},
                                                           {"CSS", "CSS"},
                                                           {"B1", "B1"},
                                                           {"B3", "B3"},
                                                           {"B4", "B4_Ajeno"},
                                                           {"Certificado", "Certificado"},
                                                           {"CDC", "ComunicadoDireccionCoordinador"}};
    for (const auto& [impreso, formulario] : blancos)
        banco.enBlanco(QString::fromLatin1(impreso), QString::fromLatin1(formulario));
    for (int opcion = 0; opcion < 4; ++opcion)
        banco.enBlanco(u"CFO (%1)"_s.arg(QString::fromUtf8(variantes[opcion])), u"CertificadoFinObra"_s, opcion);

    for (const QString& linea : banco.ratios())
        std::printf("%s", qPrintable(linea));
    return banco.correcto() ? 0 : 1;
}
