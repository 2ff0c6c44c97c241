/*
 * Reads back what the reports and Excel exports leave behind and declares the Qt Test fixture that
 * checks them. A saved workbook goes through leerLibro, which pulls three XML parts out of the
 * zip, resolves shared strings and date styles, and fills a map of rows and columns that
 * filaComoLista and columnaA flatten for comparison. Other helpers fetch the log, raw files,
 * column values and the preview windows still on screen. TestInformes holds the program folder,
 * session and connection that its slots share, and Qt Test runs those slots in declaration order.
 */
#pragma once

#include "base/carpetas.h"
#include "base/fallosBaseDatosLectura.h"
#include "base/sesion.h"
#include "database/basedatos.h"
#include "impresos/common/catalogoImpresos.h"
#include "informes/consultasListados.h"
#include "informes/frmVisorCrystal.h"
#include "informes/modExcel.h"
#include "informes/modInformes.h"
#include "informes/plantillasExcel.h"
#include "informes/registroImpresos.h"
#include "lists/consultaListas.h"
#include "platform/core/error.h"
#include "platform/db/connection.h"
#include "platform/report/formatters.h"
#include "platform/report/layout.h"
#include "platform/report/pdffile.h"
#include "platform/report/report.h"
#include "platform/ui/printtofile.h"
#include "platform/xlsx/workbooktemplate.h"
#include "tests/support/gui.h"
#include "tests/support/listasRegistradas.h"
#include "tests/support/programfolder.h"
#include "tests/support/referencia.h"
#include "tests/support/scripteddialogs.h"
#include "tests/support/textopdf.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QPrintPreviewWidget>
#include <QSet>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <memory>

#include <zip.h>

using consultasListados::Comparacion;
using consultasListados::FechaProyecto;
using consultasListados::FiltroProyectos;
using consultasListados::TipoArquitecto;
using platform::ui::Button;
using testsupport::ScopedDialogs;

// Lets a filter travel inside a QVariant, which is what a QTest data table needs for a column of
// this type. The macro must stay at global scope, outside the namespace below, and ahead of the
// first use of the type as a QVariant.
Q_DECLARE_METATYPE(consultasListados::FiltroProyectos)

namespace pruebasInformes {

const QDate FechaImpresion(2024, 3, 15);

// The cells of a workbook's first sheet, as a spreadsheet program reads them: text (shared or
// inline), numbers, and numbers whose style shows a date.
struct LibroLeido
{
    // Row number → column (0 = A) → value: QString, double or QDate.
    QMap<int, QMap<int, QVariant>> filas;
    // Empty after a good read. Set when the file does not open as a zip or when the sheet's XML
    // does not parse, in which case filas may still hold the rows read up to that point.
    QString error;
};

// Returns one zip entry uncompressed and whole. A part that is absent, cannot be opened or is cut
// short gives an empty array, so callers see no difference between those cases and an empty part.
inline QByteArray leerParte(zip_t* zip, const char* nombre)
{
    const zip_int64_t indice = zip_name_locate(zip, nombre, 0);
    if (indice < 0)
        return {};
    zip_stat_t estado;
    zip_stat_init(&estado);
    zip_stat_index(zip, zip_uint64_t(indice), 0, &estado);
    zip_file_t* fichero = zip_fopen_index(zip, zip_uint64_t(indice), 0);
    if (!fichero)
        return {};
    QByteArray datos(qsizetype(estado.size), Qt::Uninitialized);
    const zip_int64_t leidos = zip_fread(fichero, datos.data(), estado.size);
    zip_fclose(fichero);
    // The buffer starts uninitialized, so a short read is dropped entirely rather than handed on
    // with garbage at its end.
    return leidos == zip_int64_t(estado.size) ? datos : QByteArray();
}

// The style indices whose number format shows a date.
inline QSet<int> estilosDeFecha(const QByteArray& estilos)
{
    QHash<int, QString> formatos;
    QList<int> formatosDeEstilo;
    QXmlStreamReader xml(estilos);
    // The xf element also occurs under cellStyleXfs, but a cell's s attribute counts only the
    // entries of cellXfs. Without this flag the indices would be shifted.
    bool enEstilosDeCelda = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
            formatos.insert(xml.attributes().value(QLatin1String("numFmtId")).toInt(),
                            xml.attributes().value(QLatin1String("formatCode")).toString());
        else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
            enEstilosDeCelda = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
            enEstilosDeCelda = false;
        else if (enEstilosDeCelda && xml.isStartElement() && xml.name() == QLatin1String("xf"))
            formatosDeEstilo.append(xml.attributes().value(QLatin1String("numFmtId")).toInt());
    }
    QSet<int> fechas;
    for (int estilo = 0; estilo < formatosDeEstilo.size(); ++estilo) {
        const int formato = formatosDeEstilo.at(estilo);
        // Format 14 is a built-in date format, so it normally has no numFmt entry and has to be
        // recognised by its number. Declared formats count as dates when their code contains a
        // lowercase "yy": "dd/mm/yyyy" does, "0.00" does not.
        if (formato == 14 || formatos.value(formato).contains(QLatin1String("yy")))
            fechas.insert(estilo);
    }
    return fechas;
}

// Reads the leading capitals as a base 26 number whose digits run from 1 to 26, then shifts to a
// zero-based column. "AB12" gives 1, then 1 * 26 + 2 = 28, hence column 27; a reference without
// letters gives -1.
inline int columnaDeReferencia(QStringView referencia)
{
    int columna = 0;
    for (const QChar c : referencia) {
        if (!c.isLetter())
            break;
        columna = columna * 26 + (c.unicode() - 'A' + 1);
    }
    return columna - 1;
}

inline LibroLeido leerLibro(const QString& ruta)
{
    LibroLeido libro;
    int codigo = 0;
    zip_t* zip = zip_open(QFile::encodeName(ruta).constData(), ZIP_RDONLY, &codigo);
    if (!zip) {
        libro.error = QStringLiteral("no es un zip: ") + ruta;
        return libro;
    }
    const QByteArray hoja = leerParte(zip, "xl/worksheets/sheet1.xml");
    const QByteArray compartidas = leerParte(zip, "xl/sharedStrings.xml");
    const QSet<int> fechas = estilosDeFecha(leerParte(zip, "xl/styles.xml"));
    // The parts are already copied into byte arrays, so the archive can be closed here, before
    // parsing; discarding never writes to the file.
    zip_discard(zip);

    // A shared string is addressed by the position of its si element, so each si adds an entry
    // even when it has no text. Rich text splits one string over several t elements, which are
    // joined in the last entry.
    QStringList textos;
    QXmlStreamReader xmlTextos(compartidas);
    while (!xmlTextos.atEnd()) {
        xmlTextos.readNext();
        if (xmlTextos.isStartElement() && xmlTextos.name() == QLatin1String("si"))
            textos.append(QString());
        else if (xmlTextos.isStartElement() && xmlTextos.name() == QLatin1String("t") && !textos.isEmpty())
            textos.last() += xmlTextos.readElementText();
    }

    QXmlStreamReader xml(hoja);
    int fila = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            fila = xml.attributes().value(QLatin1String("r")).toInt();
            // The bare subscript creates the row, so a row without cells still appears in the map.
            libro.filas[fila];
        } else if (xml.name() == QLatin1String("c")) {
            const QXmlStreamAttributes atributos = xml.attributes();
            const int columna = columnaDeReferencia(atributos.value(QLatin1String("r")));
            const QString tipo = atributos.value(QLatin1String("t")).toString();
            // A missing s attribute would also convert to 0, which is a valid style index, so its
            // presence is recorded separately.
            const bool conEstilo = atributos.hasAttribute(QLatin1String("s"));
            const int estilo = atributos.value(QLatin1String("s")).toInt();
            QString texto;
            // Consumes the children of the cell up to its end tag. Each branch must read its child
            // completely, or the loop would stop at the wrong end tag.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v"))
                    texto = xml.readElementText();
                else if (xml.name() == QLatin1String("is"))
                    texto = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                else
                    xml.skipCurrentElement();
            }
            // A cell with no value is not left invalid: untyped, it becomes 0.0, or 30 December
            // 1899 under a date style.
            QVariant valor;
            if (tipo == QLatin1String("s"))
                valor = textos.value(texto.toInt());
            else if (tipo == QLatin1String("inlineStr") || tipo == QLatin1String("str"))
                valor = texto;
            else if (conEstilo && fechas.contains(estilo))
                valor = QDate(1899, 12, 30).addDays(texto.toLongLong());
            else
                valor = texto.toDouble();
            libro.filas[fila].insert(columna, valor);
        }
    }
    // An absent or empty sheet part also ends here, because the reader reports a premature end of
    // document.
    if (xml.hasError())
        libro.error = xml.errorString();
    return libro;
}

// The result has exactly columnas entries. Gaps become invalid QVariants and cells further right
// are dropped: cells in columns 0 and 2 with columnas 4 give value, invalid, value, invalid.
inline QVariantList filaComoLista(const QMap<int, QVariant>& celdas, int columnas)
{
    QVariantList fila;
    for (int columna = 0; columna < columnas; ++columna)
        fila.append(celdas.value(columna));
    return fila;
}

inline QStringList columnaA(const LibroLeido& libro)
{
    QStringList textos;
    for (auto it = libro.filas.cbegin(); it != libro.filas.cend(); ++it) {
        // The map iterates by ascending row number, so the texts come out in sheet order without
        // the heading rows. A row with nothing in column A contributes an empty string.
        if (it.key() >= platform::xlsx::FirstDataRow)
            textos.append(it.value().value(0).toString());
    }
    return textos;
}

inline QString textoDelLog()
{
    QFile log(modFunciones::carpetaPrograma() + QStringLiteral("Logs/Log.txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

inline QByteArray leerFichero(const QString& ruta)
{
    QFile fichero(ruta);
    return fichero.open(QIODevice::ReadOnly) ? fichero.readAll() : QByteArray();
}

// Keeps the order and the duplicates of the rows, so a comparison also checks sorting and repeated
// records.
inline QStringList clavesDe(const platform::db::Rows& filas, const QString& columna)
{
    QStringList claves;
    for (const platform::db::Row& fila : filas)
        claves.append(fila.text(columna));
    return claves;
}

// A report whose layout prints nothing: the binding tests only read what was bound to it.
inline std::unique_ptr<platform::report::Report> informeVacio()
{
    return std::make_unique<platform::report::Report>(
        platform::report::Layout::fromJson(R"({ "detail": { "height": 5 } })", QStringLiteral("vacio")));
}

inline QList<frmVisorCrystal*> vistasVisibles()
{
    QList<frmVisorCrystal*> vistas;
    const QWidgetList ventanas = QApplication::topLevelWidgets();
    for (QWidget* ventana : ventanas) {
        // A closed window can remain among the top-level widgets until it is deleted, hence the
        // visibility test besides the cast.
        if (auto* vista = qobject_cast<frmVisorCrystal*>(ventana); vista && vista->isVisible())
            vistas.append(vista);
    }
    return vistas;
}

// The values are passed by position, so their order must follow that of FiltroProyectos. Leaving
// out fecha2 passes a null date.
inline FiltroProyectos porFecha(FechaProyecto fecha, Comparacion comparacion, QDate fecha1, QDate fecha2 = {})
{
    return {true, fecha, comparacion, fecha1, fecha2};
}

} // namespace pruebasInformes

// TestInformes's slots are defined by theme in tst_informes.cpp and tst_informes_paginasYExcel.cpp.
class TestInformes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test calls init before and cleanup after every test run, once per row for the slots
    // driven by data, whereas initTestCase runs a single time at the start.
    void init();
    void cleanup();

    // Qt Test pairs a slot with its table by name: the function ending in _data fills the rows and
    // the slot runs once for each, so both must be renamed together.
    void listadosEnlazanSusFilas_data();
    void listadosEnlazanSusFilas();
    void filtroDeProyectos_data();
    void filtroDeProyectos();
    void filtroDeProyectosConValoresEnlazados();
    void impresosEnlazanSuTablaDeImpresion_data();
    void impresosEnlazanSuTablaDeImpresion();
    void codigoDeImpresoDesconocido();
    void conexionDeInformesSeparadaYReabierta();
    void fallosSeRegistranYNoDetienenLaImpresion();
    void impresoSinDisenoFallaLimpiamente();

    void formatos_data();
    void formatos();
    void listadoDeProyectosEnVariasPaginasConGrupos();
    void listadoDeArquitectosPorTipo();
    void pdfDeListadoLegible();
    void listadoLeeSoloSusColumnas_data();
    void listadoLeeSoloSusColumnas();

    void columnasDeLasPlantillas_data();
    void columnasDeLasPlantillas();
    void excelPorTipo_data();
    void excelPorTipo();
    void excelNoTocaLasFilasDeLaPlantilla();
    void excelDeCuarentaMilFilas();
    void excelSinProgramaQueLoAbra();
    void excelSinLibro();

    void dosImpresionesSeguidasDejanUnaVista();
    void vistaImprimeConElDialogo();
    void vistaProponeSuCarpetaDeExportacion_data();
    void vistaProponeSuCarpetaDeExportacion();
    void vistaQueNoPuedeMostrarElInforme();

    void listadoConBaseOcupada_data();
    void listadoConBaseOcupada();
    void vistaConBaseOcupadaAlMostrar();

private:
    // Dereferences without a check, as informes() does with the session, so both need the fixture
    // to be set up first.
    platform::db::Connection& datos() { return *m_datos; }
    void insertarPersonas();
    void insertarProyecto(const QString& numero, const QString& provincia, const QVariant& visado,
                          const QVariant& finObra, const QString& trabajo = QStringLiteral("Vivienda unifamiliar"));
    void prepararInforme(const QString& diseno);
    QString copiarPlantilla(TipoLista tipo);

    // Members are destroyed in reverse order, so declaring the folder first keeps it alive until
    // the connection and the session are gone.
    std::unique_ptr<testsupport::TemporaryProgramFolder> m_carpeta;
    // The program's session on the program folder of the test, made by init().
    std::unique_ptr<Sesion> m_sesion;
    // What the owners register for the lists and listings, as the program's wiring hands them on.
    consultaListas::Definiciones m_listas;
    consultasListados::Listados m_listados;
    std::unique_ptr<platform::db::Connection> m_datos;

    // What each impreso code's report reads, as the catalogue provided it for the session.
    const RegistroImpresos& informes() const { return *RegistroImpresos::requerido(m_sesion->partes()); }
};
