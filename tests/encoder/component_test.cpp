/*
 * Checks the TDatamatrix component outside of encoding. It covers the defaults a new object holds,
 * and the freeing of the component by its Qt owner. It shows that a built symbol stays as it is
 * until setRebuild(true) asks for a new build. It also checks the digit test bounds and the
 * ordinals and one-byte size of the format and encoding enumerations.
 */
#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>

#include "Datamatrix.h"

namespace corvane {
namespace {

TEST(Component, NewComponentHoldsTheConstructorValues) {
    const TDatamatrix symbol;
    EXPECT_EQ(symbol.PixelsDot(), 4);
    EXPECT_EQ(symbol.Margin(), 30);
    EXPECT_EQ(symbol.CalculatedFormat(), AUTO);
    EXPECT_EQ(symbol.Code(), "This is a test of the barcode DataMatrix");
    EXPECT_TRUE(symbol.rebuild());
    EXPECT_EQ(symbol.Width(), 200);
    EXPECT_EQ(symbol.Height(), 200);
    EXPECT_EQ(symbol.offsetX(), 0);
    EXPECT_EQ(symbol.offsetY(), 0);
    EXPECT_TRUE(symbol.AutoFit());
    EXPECT_FALSE(symbol.ProcessTilde());
    EXPECT_EQ(symbol.PreferredFormat(), AUTO);
    EXPECT_EQ(symbol.Encoding(), E_ASCII);
    EXPECT_EQ(symbol.currentEncoding(), E_ASCII);
    EXPECT_EQ(symbol.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(symbol.BarColor(), 0u);
    EXPECT_EQ(symbol.CurrentX(), 0);
    EXPECT_EQ(symbol.CurrentY(), 0);
    EXPECT_EQ(symbol.symbolRows(), 0);
    EXPECT_EQ(symbol.symbolCols(), 0);
    EXPECT_TRUE(symbol.moduleMatrix().empty());
    EXPECT_TRUE(symbol.charPlacerArray().empty());
    EXPECT_TRUE(symbol.internalCode().isEmpty());
}

TEST(Component, OwnerFreesTheComponent) {
    QPointer<TDatamatrix> symbol;
    {
        QObject owner;
        symbol = new TDatamatrix(&owner);
        // QPointer turns null once the owner's destructor deletes its child, which the check after
        // the block relies on.
        EXPECT_EQ(symbol->owner(), &owner);
    }
    EXPECT_TRUE(symbol.isNull());
}

TEST(Component, SettingCodeAloneKeepsTheBuiltSymbol) {
    TDatamatrix symbol;
    symbol.setCode("A");
    symbol.paintBarcode(nullptr);
    ASSERT_EQ(symbol.CalculatedFormat(), C10X10);
    const auto firstMatrix = symbol.moduleMatrix();

    // Without setRebuild, these changes do not reach the built symbol: the format, matrix and
    // internal code stay those of A.
    symbol.setCode(QString(20, u'B'));
    symbol.setPreferredFormat(C24X24);
    symbol.setProcessTilde(true);
    symbol.paintBarcode(nullptr);
    EXPECT_EQ(symbol.CalculatedFormat(), C10X10);
    EXPECT_EQ(symbol.moduleMatrix(), firstMatrix);
    EXPECT_EQ(symbol.internalCode(), "A");

    symbol.setRebuild(true);
    symbol.paintBarcode(nullptr);
    // The paint that rebuilds clears the rebuild flag again and builds with the preferred 24x24
    // size.
    EXPECT_FALSE(symbol.rebuild());
    EXPECT_EQ(symbol.CalculatedFormat(), C24X24);
}

TEST(Component, DigitTestBounds) {
    // 48 and 57 are the character codes of 0 and 9, so both ends count and their neighbours do
    // not.
    EXPECT_TRUE(isDigit(48));
    EXPECT_TRUE(isDigit(57));
    EXPECT_FALSE(isDigit(47));
    EXPECT_FALSE(isDigit(58));
}

TEST(Component, EnumerationOrdinals) {
    // C144X144 at 24 and C8X18 at 25 show where the square sizes end and the rectangular ones
    // begin.
    EXPECT_EQ(static_cast<int>(C144X144), 24);
    EXPECT_EQ(static_cast<int>(C8X18), 25);
    EXPECT_EQ(static_cast<int>(C16X48), 30);
    EXPECT_EQ(static_cast<int>(E_NONE), 4);
    EXPECT_EQ(static_cast<int>(E_AUTO), 5);
    EXPECT_EQ(sizeof(TFormat), 1u);
    EXPECT_EQ(sizeof(TEncoding), 1u);
}

}  // namespace
}  // namespace corvane
