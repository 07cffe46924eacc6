/*
 * Translates the exchange code of a tick into a short display name by a plain table lookup. The
 * code is the position in the table, so an entry may be renamed in place, but inserting or
 * removing one shifts the name of every code after it. A removed entry would still compile and
 * leave a null pointer at the end, while an extra one is a compile error. Several codes share a
 * name, such as NYBOT at 11 and 24, so a name can't be turned back into its code.
 */
#include "HistExchanges.h"

namespace {

// Short names of the exchange codes the history server and the feed use.
constexpr const char* kShortNames[256] = {
    "NA", "ASE", "BSE", "CBOE", "CSE", "CBOT", "CME", "CIN", "COMEX", "AMEM",  // 0-9
    "ISE", "NYBOT", "CSC", "IMM", "KCBT", "MIDAM", "MW", "MGE", "NAS", "NASDS",  // 10-19
    "OTCBB", "OTC", "NYS", "NYMEX", "NYBOT", "PSE", "PBT", "PHS", "CX", "OPRA",  // 20-29
    "DOW", "MSE", "TSE", "VE", "WCE", "WSE", "TFE", "MFE", "MVBA", "BCBA",  // 30-39
    "MTBA", "BCC", "BCLP", "MAE", "BCM", "BCR", "ROFEX", "MVR", "YSE", "ASX",  // 40-49
    "SFE", "VSE", "OTOB", "FSE", "REFEX", "NEUER", "EUWAX", "BELFX", "BSE", "BCE",  // 50-59
    "BSX", "BBV", "BVRJ", "BVSP", "BSASE", "BM&F", "BVPP", "BVS", "BVES", "BVP",  // 60-69
    "BVR", "BVMEB", "BSE", "CISX", "SSE", "BEC", "SSE", "SHESE", "CZCE", "DCE",  // 70-79
    "SFE", "BSE", "MSE", "OSE", "BNV", "ZSE", "CSE", "PSE", "CSE", "BVG",  // 80-89
    "BVQ", "ASE", "CSE", "MVES", "TSE", "EASDQ", "EUREX", "SSE", "HSE", "PSE",  // 90-99
    "MATIF", "MONEP", "BAVSE", "BERSE", "BRESE", "DUSSE", "XETRA", "HAMSE", "HANSE", "MUNSE",  // 100-109
    "STUSE", "WTB", "FOX", "IPE", "LIFFE", "LME", "LSE", "OMLX", "TPSE", "ASE",  // 110-119
    "HSE", "HKFE", "HKSE", "CGSE", "BCE", "BSE", "ICE", "NSE", "BHUSE", "CSE",  // 120-129
    "COCSE", "COISE", "JAISE", "LUDSE", "MADSE", "MDRSE", "MGDSE", "BANSE", "MANSE", "PUNSE",  // 130-139
    "DELSE", "GAUSE", "HYBSE", "OTCI", "SEA", "BSE", "UTTAR", "JSE", "SSE", "TSE",  // 140-149
    "ISE", "TASE", "ISE", "IDEM", "MIF", "BRVM", "JSE", "FSE", "HSE", "JSDA",  // 150-159
    "KSE", "NSE", "NISE", "OSE", "SSE", "TIFFE", "TSE", "TOCOM", "TGE", "YCE",  // 160-169
    "C-COM", "KMCE", "KANEX", "OME", "AFM", "KSE", "NSE", "KSE", "KSE", "RSE",  // 170-179
    "NSEL", "LSE", "KLSE", "COMMX", "KLOFF", "MSE", "SEM", "BMV", "MSE", "CSE",  // 180-189
    "NSE", "AEXAF", "AEXOE", "AEXSE", "NZSE", "NZFOE", "NSE", "OSE", "MSM", "KSE",  // 190-199
    "ISE", "LSE", "PSE", "ASE", "LSE", "PSE", "WSE", "LSE", "BDP", "BSE",  // 200-209
    "RCE", "MICEX", "RTS", "SIBEX", "RE", "SAMA", "SIMEX", "SES", "SICOM", "BSSE",  // 210-219
    "RM-S", "LSE", "JSE", "SAFEX", "BSE", "MCESP", "MSE", "BSE", "FCM", "MEFF",  // 220-229
    "MOFEX", "VSE", "CSE", "SSE", "OMS", "SWX", "TSE", "TAIMX", "SET", "TTSE",  // 230-239
    "BVM", "ISE", "IGE", "PFTS", "MSE", "RSE", "CSE", "MSE", "FX", "ECN",  // 240-249
    "ADF", "AMOE", "PSOE", "PHOE", "ALTIN", "CALC",  // 250-255
};

}  // namespace

// No range check is needed: a uint8_t runs from 0 to 255, just the bounds of the table. Code 22,
// for example, gives NYS. The result points to a string literal, so it stays valid for the life of
// the program and must not be freed or changed.
const char* HistExchangeShortName(uint8_t index) { return kShortNames[index]; }
