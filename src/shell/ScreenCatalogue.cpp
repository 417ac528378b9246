/*
 * Turns an interview screen number into the class that shows it, and a class name into a new
 * screen. Two lookups do this: a fixed table gives a number its class name, and a registry filled
 * while the program runs gives a class name its factory. ChooseScreenClass joins them by settling
 * the entries whose class depends on the taxpayer's answers, and may hand back a different number
 * from the one asked for. Screens can be created only after their classes are registered, which
 * RegisterAllScreens does once. Tests add numbers and classes of their own beside the table and
 * take them out again.
 */
#include "shell/ScreenCatalogue.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "store/AgeRules.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace screencatalogue_cpp {

// The screen numbers of the interview and the class each one shows; "" marks an entry
// whose class is chosen when the screen is created.
constexpr CatalogueEntry kCatalogue[] = {
    {0, "TWelcome00"},
    {1, "TWelcome0a"},
    {2, "TWelcome0b"},
    {3, "TWelcome01"},
    {4, "TWelcome02"},
    {5, "TWelcome03"},
    {6, "TWelcome04a"},
    {7, "TWelcome05"},
    {8, "TWelcome03a"},
    {11, "TRollover01"},
    {12, "TRollover02"},
    {13, "TRollover04"},
    {14, "TRollover05"},
    {15, "TRollover06"},
    {16, "TRollover07"},
    {17, "TRollover08"},
    {21, "TSorvel_01"},
    {22, "TSorvel_02"},
    {23, "TSorvel_04"},
    {24, "TSorvel_05"},
    {25, "TSorvel_06"},
    {26, "TSorvel_07"},
    {27, "TSorvel_08"},
    {28, "TSorvel_01"},
    {41, "TWelcome41"},
    {42, "TWelcome42"},
    {50, "TWebDownload_50"},
    {51, "TAutoUpdate"},
    {52, "TfrmProceedWithPatching"},
    {53, "TfrmCommunicationError"},
    {101, "TWelcome06"},
    {201, "TWelcome06a"},
    {202, "TWelcome06c"},
    {203, "TWelcome06d"},
    {204, "TWelcome06f"},
    {205, "TLodge02"},
    {206, "TLodge05"},
    {207, "TLodge11"},
    {208, "TLodge12"},
    {209, "TLodge03"},
    {210, "TLodge15"},
    {211, "TLodge04"},
    {212, "TLodge06"},
    {213, "TLodge07"},
    {214, "TLodge14"},
    {215, "TLodge08"},
    {216, "TLodge10"},
    {217, "TLodge13"},
    {218, "TWelcome06K"},
    {219, "TQSTS_01"},
    {220, "TQSTS_01a"},
    {221, "TQSTS_02"},
    {222, "TQSTS_03"},
    {223, "TQSTS_03a"},
    {224, "TQSTS_04"},
    {225, "TWelcome06g"},
    {226, "TQEFT_00"},
    {227, "TWelcome06l"},
    {228, "TWelcome07"},
    {229, "TWelcome08"},
    {230, "TWelcome06i"},
    {231, "TWelcome07_NOSPOUSE"},
    {232, "TQSTS_03b"},
    {301, "TQManagedFunds01"},
    {302, "TQManagedFunds02"},
    {303, "TQ10_08"},
    {304, "TQManagedFunds04"},
    {305, "TAutoScrO"},
    {306, "TQManagedFunds04"},
    {310, "THICAutoScrA"},
    {311, "THICAutoScrB"},
    {312, "THICAutoScrC"},
    {313, "TLodgeScrD"},
    {314, "TLodgeScrE"},
    {315, "THICLodgeScrF"},
    {316, "THICAutoScrG"},
    {317, "THICLodgeScrH"},
    {318, "THICAutoScrI"},
    {319, "THICAutoScrJ"},
    {320, "THICLodgeScrK"},
    {321, "THICLodgeScrL"},
    {323, "TSecurityLockout"},
    {324, "TQPrePopConfirmation"},
    {325, "THICLodgeScrR"},
    {326, "TQPrePopOver"},
    {401, "TQIncOvr_01"},
    {501, "TQ03_03"},
    {502, "TQ03_01"},
    {503, "TQ03_03a"},
    {504, "TQ03_07"},
    {601, "TQ03_10"},
    {602, "TQ03_11"},
    {701, "TQ03_08"},
    {702, "TQ03_08a"},
    {703, "TQ03_09"},
    {801, "TQ01_02"},
    {802, "TQ01_03"},
    {803, "TQ01_04"},
    {901, "TQ02_01"},
    {902, "TQ02_02"},
    {1001, "TQ06_01"},
    {1002, "TQ06_02"},
    {1101, "TQ08_11"},
    {1102, "TQ08_12"},
    {1201, "TQ08_01"},
    {1202, "TQ08_02"},
    {1301, "TQ09_01"},
    {1302, "TQ09_02"},
    {1303, "TQ09_02a"},
    {1304, "TQ09_03"},
    {1401, "TQ17_01"},
    {1402, "TQ17_02"},
    {1403, "TDividends_NonResident"},
    {1404, "TQ17_02a"},
    {1502, "TQ10_02"},
    {1503, "TQ10_03"},
    {1504, "TQ10_05"},
    {1505, "TQ10_14a"},
    {1506, "TQ10_06"},
    {1507, "TQ10_10"},
    {1508, "TQ10_12"},
    {1509, "TQ10_14"},
    {1510, "TQ10_08"},
    {1511, "TQ10_11"},
    {1601, "TQPSI_01"},
    {1602, "TQPSI_02"},
    {1603, "TQPSI_15"},
    {1604, "TQPSI_04"},
    {1605, "TQPSI_16"},
    {1606, "TQPSI_05"},
    {1607, "TQPSI_06"},
    {1608, "TQPSI_07"},
    {1609, "TQPSI_08"},
    {1610, "TQPSI_09"},
    {1611, "TQPSI_10"},
    {1612, "TQPSI_11"},
    {1613, "TQPSI_12"},
    {1614, "TQPSI_13"},
    {1615, "TQPSI_14"},
    {1701, "TQ11_01"},
    {1702, "TQ11_01a"},
    {1703, "TQ11_02"},
    {1704, "TQ11_03"},
    {1705, "TQ11_03a"},
    {1706, "TQ11_09"},
    {1707, "TQ11_04"},
    {1708, "TQ11_05"},
    {1727, "TQ11_06"},
    {1728, "TQ11_07"},
    {1729, "TQ11_07a"},
    {1730, "TQ11_08"},
    {1731, "TQdpr_BL"},
    {1732, "TQ11_12"},
    {1733, "TQ11_12"},
    {1734, "TQUCA_01"},
    {1735, "TQPPD_02"},
    {1736, "TQPPD_03"},
    {1737, "TQPPD_03a"},
    {1738, "TQPPD_04"},
    {1739, "TQUCA_01"},
    {1740, "TQPPD_02"},
    {1741, "TQPPD_03"},
    {1742, "TQPPD_03a"},
    {1743, "TQPPD_04"},
    {1744, "TQBus_01"},
    {1745, "TQDpr_Sum03"},
    {1746, "TQSTS_imm"},
    {1747, "TQSTS_gen"},
    {1748, "TQSTS_lng"},
    {1749, "TQLPD_02"},
    {1750, "TQLPD_03"},
    {1751, "TQdpr_02"},
    {1752, "TQdpr_02d"},
    {1753, "TQdpr_03"},
    {1801, "TQDNCBL_02"},
    {1802, "TQDNCBL_03"},
    {1803, "TQDNCBL_05"},
    {1804, "TQDNCBL_04"},
    {1805, "TQDNCBL_06"},
    {1806, "TQDNCBL_17"},
    {1807, "TQDNCBL_18"},
    {1808, "TQDNCBL_07"},
    {1809, "TQDNCBL_08"},
    {1810, "TQDNCBL_09"},
    {1811, "TQDNCBL_10"},
    {1812, "TQDNCBL_11"},
    {1813, "TQDNCBL_12"},
    {1814, "TQDNCBL_13"},
    {1815, "TQDNCBL_14"},
    {1816, "TQDNCBL_15"},
    {1901, "TQ12_01"},
    {1902, "TQ12_02"},
    {1903, "TQ12_02a"},
    {2000, "TQFTBNoDLL"},
    {2001, "TQCGT_01"},
    {2002, "TQCGT_02"},
    {2003, "TQCGT_03"},
    {2121, "TQCGT_UnappliedNCLs"},
    {2122, "TQCGT_CalculatedGain"},
    {2123, "TQCGT_70"},
    {2124, "TQCGT_72"},
    {2201, "TQ14_01"},
    {2202, "TQ14_02"},
    {2203, "TQ14_04"},
    {2204, "TQ14_05"},
    {2205, "TQ14_03a"},
    {2206, "TQ14_07"},
    {2207, "TQ14_08"},
    {2301, "TQ15_09"},
    {2302, "TQ15_10"},
    {2303, "TQ15_12"},
    {2304, "TQ15_10a"},
    {2305, "TQ15_12a"},
    {2306, "TQ15_13"},
    {2307, "TQ15_14"},
    {2308, "TQ15_16"},
    {2309, "TQ15_19"},
    {2310, "TQ15_20"},
    {2311, "TQ15_21"},
    {2312, "TQ15_24"},
    {2313, "TQ15_23"},
    {2314, "TQ15_23A"},
    {2315, "TQ15_23"},
    {2316, "TQ15_23"},
    {2317, "TQ15_26"},
    {2318, "TQ15_27"},
    {2319, "TQ15_28"},
    {2320, "TQ15_25"},
    {2401, "TQ16_01"},
    {2402, "TQ16_01a"},
    {2403, "TQ16_02"},
    {2404, "TQdpr_02"},
    {2405, "TQdpr_02d"},
    {2406, "TQdpr_03"},
    {2407, "TQ16_03"},
    {2501, "TQ18_01"},
    {2502, "TQ18_02"},
    {2601, "TQ19_05"},
    {2602, "TQ19_06"},
    {2603, "TQ19_01"},
    {2604, "TQ19_02"},
    {2605, "TQ19_03"},
    {2606, "TQ19_04"},
    {2607, "TQ19_08"},
    {2609, "TQ19_10"},
    {2701, "TQIncSum"},
    {2801, "TfmSimpleYesNo"},
    {2806, "TfmEditCCB"},
    {2807, "TfmSimpleAdvice"},
    {2808, "TfmSimpleYesNo"},
    {2809, "TfmSpouseTFN"},
    {2810, "TTrelkinformation"},
    {2811, "TCCRNoEntitlement"},
    {2812, "TfmSimpleYesNo"},
    {3501, "TQDedOvr_01"},
    {3502, "TQEmpSum"},
    {3601, "TQ21_01"},
    {3602, "TQ21_02"},
    {3603, "TQ21_03"},
    {3604, "TQ21_04"},
    {3605, "TQ21_05"},
    {3606, "TQ21_06"},
    {3607, "TQ21_07"},
    {3608, "TQ21_08"},
    {3609, "TQ21_09"},
    {3610, "TQ21_10"},
    {3611, "TQ21_11"},
    {3612, "TQ21_12"},
    {3701, "TQ22_01"},
    {3702, "TQ22_03"},
    {3801, "TQ23_01"},
    {3802, "TQ23_02"},
    {3803, "TQ23_02a"},
    {3804, "TQ23_03"},
    {3901, "TQ24_01"},
    {3902, "TQ24_04"},
    {3903, "TQ24_05"},
    {3904, "TQ24_06"},
    {3905, "TQ24_07"},
    {3906, "TQ24_08"},
    {3907, "TQ24_09"},
    {3908, "TQ24_03"},
    {4001, "TQ25_03"},
    {4002, "TQ25_04"},
    {4003, "TQdpr_02"},
    {4004, "TQdpr_02d"},
    {4005, "TQdpr_03"},
    {4006, "TQ25_05"},
    {4101, "TQLPD_01"},
    {4102, "TQLPD_02"},
    {4103, "TQLPD_03"},
    {4201, "TQ29_01"},
    {4202, "TQ29_02a"},
    {4203, "TQ29_02"},
    {4301, "TQ30_01"},
    {4302, "TQ30_02"},
    {4401, "TQ31_00"},
    {4402, "TQ31_01"},
    {4403, "TQ31_02"},
    {4404, "TQ31_01a"},
    {4501, "TQ32_01"},
    {4502, "TQ32_02"},
    {4601, ""},
    {4602, "TQ27_02"},
    {4603, "TQ27_NON"},
    {4701, "TQ31_03"},
    {4702, "TQ31_04"},
    {4703, "TQ31_05"},
    {4801, "TQ28_01"},
    {4802, "TQ28_04"},
    {4803, "TQ28_02"},
    {4804, "TQ28_05"},
    {4805, "TQ28_06"},
    {4901, "TQPPD_01"},
    {4902, "TQPPD_02"},
    {4903, "TQPPD_03"},
    {4904, "TQPPD_03a"},
    {4905, "TQPPD_04"},
    {5001, "TQ33_01"},
    {5002, "TQ33_02"},
    {5101, "TQ26_01"},
    {5102, "TQL1_01"},
    {5201, "TQDedSum"},
    {5301, ""},
    {5302, "TQT3_02"},
    {5303, "TQ02_03"},
    {5304, "TQ02_04A"},
    {5305, "TQ41_07"},
    {5306, "TQSen_02b"},
    {5307, "TQ02_05"},
    {5308, "TQT3_08"},
    {5309, "TQT3_09"},
    {5401, "TQTaxOffOvr_01"},
    {5501, ""},
    {5502, "TQ36_01"},
    {5503, "TQR1_02"},
    {5504, "TQ36_07"},
    {5505, "TQ36_08"},
    {5506, "TQ36_04"},
    {5507, "TQ36_06"},
    {5508, "TQ36_09a"},
    {5509, "TQ36_09a"},
    {5510, "TQ36_09"},
    {5511, "TQ36_10"},
    {5512, "TQ36_11"},
    {5513, "TQ36_11a"},
    {5514, "TQ36_12"},
    {5515, "TQ36_04a"},
    {5516, "TQ36_06a"},
    {5517, "TQ36_12a"},
    {5518, "TQ36_12a"},
    {5519, "TQ36_12a"},
    {5520, "TQ36_12b"},
    {5521, "TQ36_13a"},
    {5522, "TQ36_13"},
    {5523, "TQ36_14"},
    {5524, "TQ36_15"},
    {5525, "TQ36_16a"},
    {5526, "TQ36_17b"},
    {5527, "TQ36_04b"},
    {5528, "TQ36_06b"},
    {5529, "TQ36_17a"},
    {5530, "TQ36_17a"},
    {5531, "TQ36_17"},
    {5532, "TQ36_NON"},
    {5601, "TQ41_01"},
    {5602, "TQ41_03"},
    {5603, "TQ41_02"},
    {5604, "TQ41_04"},
    {5605, "TQSen_01"},
    {5606, "TQ41_02B"},
    {5607, "TQ41_07"},
    {5608, "TQSen_02"},
    {5609, "TQSen_03"},
    {5610, "TQ41_05"},
    {5611, "TQ41_06"},
    {5706, "TQ39_03"},
    {5707, "TQ39_04a"},
    {5708, "TQ39_04b"},
    {5801, "TQR6_10"},
    {5802, "TQR6_11"},
    {5803, "TQr6_13"},
    {5804, "TQR6_15"},
    {6101, ""},
    {6102, "TQr6_02"},
    {6103, "TQR6_02a"},
    {6104, "TQr6_03"},
    {6105, "TQr6_04"},
    {6106, "TQr6_05"},
    {6107, "TQR6_01_NOSPOUSE"},
    {6201, "TQT7_00"},
    {6202, "TQT7_01"},
    {6203, "TQ38_01"},
    {6204, "TQ38_01a"},
    {6205, "TQ38_02"},
    {6206, "TQ38_02b"},
    {6207, "TQ38_01b"},
    {6208, "TQ38_02c"},
    {6209, "TQ38_02a"},
    {6210, "TQ38_03"},
    {6211, "TQ38_03a"},
    {6212, "TQ38_03b"},
    {6213, "TQ38_06"},
    {6214, "TQT7_02"},
    {6215, "TQ38_07"},
    {6216, "TQ38_08"},
    {6217, "TQ38_04a"},
    {6218, "TQ38_04"},
    {6219, "TQ38_05"},
    {6220, "TQ38_12"},
    {6221, "TQ38_10"},
    {6222, "TQR1_02"},
    {6223, "TQ36_07"},
    {6224, "TQ36_08"},
    {6225, "TQ38_11"},
    {6226, "TQ38_13"},
    {6227, "TQ36_11"},
    {6228, "TQ36_11a"},
    {6229, "TQ36_12"},
    {6230, "TQ38_14"},
    {6231, "TQ38_15"},
    {6232, "TQ36_13"},
    {6233, "TQ36_17b"},
    {6234, "TQ38_16"},
    {6235, "TQ37_01"},
    {6236, "TQ37_02"},
    {6237, "TQ37_04"},
    {6238, "TQ37_04b"},
    {6239, "TQ38_17"},
    {6240, "TQ38_18"},
    {6241, "TQ38_09"},
    {6301, ""},
    {6302, "TQ40_01"},
    {6303, "TQ40_02"},
    {6310, "THICAutoScrA"},
    {6311, "THICAutoScrB"},
    {6312, "THICAutoScrC"},
    {6313, "THICLodgeScrD"},
    {6314, "THICLodgeScrE"},
    {6315, "THICLodgeScrF"},
    {6316, "THICAutoScrG"},
    {6317, "THICLodgeScrH"},
    {6318, "THICAutoScrI"},
    {6319, "THICAutoScrJ"},
    {6320, "THICLodgeScrK"},
    {6321, "THICLodgeScrL"},
    {6322, "THICAutoScrM"},
    {6323, "TfmHIC_SupVerMedicare"},
    {6325, "THICLodgeScrR"},
    {6401, ""},
    {6402, "TQ42_02"},
    {6403, "TQ42_03"},
    {6404, "TQ42_04"},
    {6405, "TQ42_05"},
    {6406, "TQ42_NON"},
    {6501, "TQR11_03"},
    {6502, "TQR11_04"},
    {6510, "TMAWTO_01"},
    {6551, "TQEntrepreneurs01"},
    {6552, "TQEntrepreneurs02"},
    {6553, "TQEntrepreneurs05"},
    {6554, "TQEntrepreneurs03"},
    {6555, "TQEntrepreneurs06"},
    {6556, "TQEntrepreneurs07"},
    {6557, "TQEntrepreneurs08"},
    {6601, "TQT11_01"},
    {6604, "TQ42_09"},
    {6605, "TQT11_04"},
    {6701, "TQRebSum"},
    {6801, "TQOthOvr_01"},
    {6901, "TQ45_01"},
    {6902, "TQ45_02"},
    {7001, ""},
    {7002, "TQ46_02"},
    {7003, "TQ46_03"},
    {7101, "TQ47_01"},
    {7102, "TQ47_02"},
    {7103, "TQ47_02b"},
    {7105, "TQ47_02a"},
    {7201, "TQA5_01"},
    {7202, "TQA5_02"},
    {7303, "TQOthSum"},
    {7304, "TQMedOvr_01"},
    {7401, "TQ48_01"},
    {7402, "TQ48_02"},
    {7403, "TQ48_02a"},
    {7404, "TQ48_03a"},
    {7405, "TQ48_03"},
    {7406, "TQ48_04"},
    {7407, "TQ48_04a"},
    {7408, "TQ48_04b"},
    {7409, "TQ48_06"},
    {7410, "TQ48_06a"},
    {7411, "TQ48_06b"},
    {7412, "TQ48_06c"},
    {7413, "TQ48_06d"},
    {7414, "TQ48_07"},
    {7415, "TQ48_05"},
    {7416, "TQ48_05a"},
    {7417, "TQ48_05b"},
    {7501, "TQM2_01"},
    {7502, "TQM2_02"},
    {7503, "TQM2_03"},
    {7504, "TQM2_02A"},
    {7505, "TQM2_04"},
    {7506, "TQM2_11"},
    {7507, "TQM2_13"},
    {7508, "TQM2_15"},
    {7509, "TQM2_07"},
    {7510, "TQM2_06"},
    {7601, "TQMedSum"},
    {7701, ""},
    {7702, "TSpouseScr2"},
    {7703, "TSpouseScr1_NOSPOUSE"},
    {7800, "TQFTBNoDLL"},
    {7801, "TQFTB_50"},
    {7802, "TQFTB_26"},
    {7901, "TQHECS_01"},
    {7902, "TQHECS_02"},
    {7903, "TQHECS_03"},
    {7904, "TQHECS_04"},
    {7905, "TQHECS_05"},
    {7910, "TQBB_00"},
    {7911, "TQBB_01"},
    {7912, "TQBB_02"},
    {7913, "TQBB_13"},
    {7914, "TQBB_21"},
    {7915, "TQBB_14"},
    {7916, "TQBB_06"},
    {7917, "TQBB_04"},
    {7918, "TQBB_05"},
    {7919, "TQBB_08"},
    {7920, "TQBB_03"},
    {7921, "TQBB_07"},
    {7922, "TQBB_11"},
    {7924, "TQBB_16"},
    {7925, "TQBB_09"},
    {7926, "TQBB_02"},
    {7927, "TQBB_13"},
    {7928, "TQBB_21"},
    {7929, "TQBB_14"},
    {7930, "TQBB_06"},
    {7931, "TQBB_04"},
    {7932, "TQBB_05"},
    {7933, "TQBB_08"},
    {7934, "TQBB_03"},
    {7935, "TQBB_07"},
    {7936, "TQBB_18"},
    {7937, "TQBB_17"},
    {7938, "TQBB_11"},
    {7951, "TAutoScrA"},
    {7954, "TLodgeScrD"},
    {7955, "TLodgeScrE"},
    {7956, "TLodgeScrF"},
    {7958, "TLodgeScrH"},
    {7961, "TLodgeScrK"},
    {7962, "TLodgeScrL"},
    {7965, "TAutoScrO"},
    {7966, "TLodgeScrR"},
    {7971, "TQBB_12a"},
    {7972, "TQBB_12b"},
    {7973, "TQBB_12c"},
    {7974, "TQBB_12d"},
    {7975, "TQBB_12e"},
    {7977, "TQBB_12g"},
    {7980, "TQBB_12j"},
    {7981, "TQBB_12a"},
    {7982, "TQBB_12b"},
    {7983, "TQBB_12c"},
    {7984, "TQBB_12d"},
    {7986, "TQBB_12f"},
    {7987, "TQBB_12g"},
    {7988, "TQBB_06A"},
    {7989, "TQBB_06A"},
    {7990, "TQBB_17a"},
    {7991, "TAutoScrAA"},
    {7992, "TQBBConfirm"},
    {7993, "TQBBNoPrePop"},
    {8001, "TEndIntrScr"},
    {8101, "TAssessScr1"},
    {8102, "TAssessScr2"},
    {8103, "TPrint_01"},
    {8201, "TValidScr"},
    {8202, "TAuditScr"},
    {8203, "TCheckList"},
    {8204, "TLodgeScr"},
    {8205, "TLodgeScrB"},
    {8206, "TLodgeScrC"},
    {8207, "TLodgeScrD"},
    {8208, "TLodgeScrE"},
    {8209, "TLodgeScrF"},
    {8210, "TLodgeScrG"},
    {8211, "TLodgeScrH"},
    {8212, "TLodgeScrI"},
    {8213, "TLodgeScrJ"},
    {8214, "TLodgeScrK"},
    {8215, "TLodgeScrL"},
    {8216, "TLodgeScrM"},
    {8217, "TLodgeScrN"},
    {8218, "TLodgeScrO"},
    {8219, "TLodgeScrP"},
    {8220, "TLodgeScrQ"},
    {8221, "TLodgeScrR"},
};

// Class name to factory, shared by the registering, saving and creating functions below. As a
// static inside the function, the map is built at the first call, so code that registers during
// static initialisation finds it ready whatever the order of the source files. It is returned by
// reference because callers change it in place.
std::map<std::string, TScreenFactory>& Registry() {
  static std::map<std::string, TScreenFactory> registry;
  return registry;
}

// The taxpayer's age on 30 June of the income year; blankAge without a valid date of birth.
double AgeAtYearEnd(double blankAge) {
  // Field 27 holds the date of birth as text. It is only tested here for being filled in and
  // valid; AgeAtDate is given just the last day of the income year. The caller picks blankAge so
  // that an unknown age falls on the side it wants: -1 fails the tests of 60 and 58 for entry
  // 5301, while 0 counts as under 18 for entry 7001.
  const std::string dob = GetFieldStr(27);
  if (dob.empty() || InvalidDateText(dob)) return blankAge;
  return static_cast<double>(AgeAtDate(EndTaxYearDate()));
}

// A tick in field 3 means non-resident. The catalogue entries that depend on it pass the negated
// answer to pick, so an unticked field leads to the resident's screen and keeps the number asked
// for.
bool NonResident() { return FieldChecked(3); }

// The fixture screens a test added: number to class name.
std::map<int, std::string>& FixtureEntries() {
  // Kept apart from the constant table so that fixtures can come and go while the table's cached
  // copies stay right. The class names held here are also the list RemoveFixtureScreens works
  // from.
  static std::map<int, std::string> entries;
  return entries;
}

}  // namespace screencatalogue_cpp

// Copies the constant table into a vector at the first call and hands out that same vector from
// then on, so references and iterators into it stay valid for the rest of the run. Several numbers
// may show one class (2313, 2315 and 2316 all give TQ15_23), so a class name does not lead back to
// a single number.
const std::vector<CatalogueEntry>& CatalogueEntries() {
  static const std::vector<CatalogueEntry> entries(std::begin(screencatalogue_cpp::kCatalogue),
                                                   std::end(screencatalogue_cpp::kCatalogue));
  return entries;
}

// The result is three more than the number of table rows, so it must not serve as a bound for
// indexing CatalogueEntries().
int CatalogueEntryCount() { return static_cast<int>(CatalogueEntries().size()) + 3; }

// Gathers every class name a catalogue number can lead to, sorted and without repeats.
// RegisterScreenClass searches the result by halves, so the sorting is part of what this function
// promises, not a nicety.
std::vector<std::string> CatalogueClassNames() {
  std::vector<std::string> names;
  for (const auto& e : CatalogueEntries()) {
    // An entry with an empty name has no class of its own to list; the names it can lead to are
    // added by hand below.
    if (*e.className) names.emplace_back(e.className);
  }
  // These are the names ChooseScreenClass can put in place of an empty entry. Some stand nowhere
  // in the table, such as TQ27_01 or TSpouseScr1, and without this list registering them would
  // throw. A new choice in that function needs its names added here too.
  for (const char* n : {"TQ27_01", "TQ27_NON", "TQ36_00", "TQ36_NON", "TQT8_01", "TQ40_02", "TQ42_01", "TQ42_NON",
                        "TQT3_01", "TQT3_02", "TQT3_09", "TQr6_01", "TQR6_01_NOSPOUSE", "TQ46_01", "TQ46_03",
                        "TSpouseScr1", "TSpouseScr1_NOSPOUSE"}) {
    names.emplace_back(n);
  }
  // std::unique drops only neighbours that are equal, so the sort has to come first. Repeats are
  // normal: TQ27_NON comes both from entry 4603 and from the list above.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

namespace screencatalogue_cpp {

// The numbers of the module libraries' screens.
bool InModuleRange(int id) { return (id >= 2004 && id <= 2120) || (id >= 2125 && id <= 2199) || (id >= 7803 && id <= 7899); }

}  // namespace screencatalogue_cpp

// Says whether a number belongs to the interview at all, not whether its screen can be made: a
// module library's number answers true here and false in CanShowScreen. For instance 2050 is
// accepted by its range, 2121 by its table row, and 9 by neither.
bool IsInterviewScreen(int id) {
  using namespace screencatalogue_cpp;
  if (InModuleRange(id)) return true;
  // Looked up afresh at each call, because fixtures are added and removed while the program runs;
  // only the table's numbers are cached below.
  if (FixtureEntries().count(id)) return true;
  // Built once from the table, which does not change. The numbers are sorted here, so the binary
  // search does not rely on the order in which the table's rows are written.
  static const std::vector<int> numbers = [] {
    std::vector<int> out;
    for (const CatalogueEntry& e : CatalogueEntries()) out.push_back(e.id);
    std::sort(out.begin(), out.end());
    return out;
  }();
  return std::binary_search(numbers.begin(), numbers.end(), id);
}

// Resolves a number in three steps: module ranges, then fixtures, then the table. The answer
// depends on the taxpayer's fields at the moment of the call, so it should be asked again rather
// than kept when those may have changed. It is also more than a query: for 6101 and 7701 without a
// spouse it sets InterviewSubScreen.
CatalogueChoice ChooseScreenClass(int id) {
  using namespace screencatalogue_cpp;
  CatalogueChoice c;
  c.screenId = id;
  // A module library's screen has no class in this catalogue, so only the flags are set and no
  // class name is given. Callers have to look at module before they use className.
  if (InModuleRange(id)) {
    c.found = true;
    c.module = true;
    return c;
  }
  if (const auto fixture = FixtureEntries().find(id); fixture != FixtureEntries().end()) {
    c.found = true;
    c.className = fixture->second;
    return c;
  }
  const auto& entries = CatalogueEntries();
  // The first row with the number wins, so a second row for the same number would never be
  // reached.
  const auto it = std::find_if(entries.begin(), entries.end(), [id](const CatalogueEntry& e) { return e.id == id; });
  // A number nobody knows comes back with its screenId filled in but without found being set, so
  // callers test found before the class name.
  if (it == entries.end()) return c;
  c.found = true;
  // For the entries marked "" this leaves the name empty until the switch below fills it. Each
  // such entry needs a case there; otherwise the choice would be found but name no class, and
  // CanShowScreen would answer false.
  c.className = it->className;
  // Chooses between the entry's own screen and another one. When first holds, the number asked for
  // stays; otherwise both the class and the number change, so the caller goes on from the screen
  // really shown. A non-resident asking for 4601 gets TQ27_NON with 4603. The other number and
  // class must match a row of the table, so that asking for the returned number gives the same
  // class again.
  const auto pick = [&](bool first, const char* a, int otherId, const char* b) {
    if (first) {
      c.className = a;
    } else {
      c.className = b;
      c.screenId = otherId;
    }
  };
  switch (id) {
    case 4601: pick(!NonResident(), "TQ27_01", 4603, "TQ27_NON"); break;
    case 5501: pick(!NonResident(), "TQ36_00", 5532, "TQ36_NON"); break;
    case 6301: pick(!NonResident(), "TQT8_01", 6303, "TQ40_02"); break;
    case 6401: pick(!NonResident(), "TQ42_01", 6406, "TQ42_NON"); break;
    case 5301:
      // A tax offset code is looked at before age and leads straight to 5309, so the age test
      // below matters only to those without a code.
      if (TFrameWnd::HasTaxOffsetCode()) {
        c.className = "TQT3_09";
        c.screenId = 5309;
      } else {
        const double age = AgeAtYearEnd(-1);
        // Field 4 goes with an age of at least 60 and field 5 with at least 58, the age being that
        // at the end of the income year. At 59, a tick in field 4 alone gives false and 5302,
        // while a tick in field 5 gives true and keeps 5301. Without a valid date of birth the age
        // is -1 and neither half can hold.
        const bool senior = (FieldChecked(4) && age >= 60) || (FieldChecked(5) && age >= 58);
        pick(senior, "TQT3_01", 5302, "TQT3_02");
      }
      break;
    case 6101:
      pick(TFrameWnd::HasSpouse(), "TQr6_01", 6107, "TQR6_01_NOSPOUSE");
      // When the choice moves to another number the interview's sub-screen moves with it: 7 here
      // agrees with the last two digits of 6107, as 3 does with 7703 further down. With a spouse
      // the number stays 6101 and InterviewSubScreen is left alone.
      if (c.screenId == 6107) InterviewSubScreen = 7;
      break;
    // Under 18 at the end of the income year keeps 7001. An unknown date of birth counts as age 0,
    // so it also leads to TQ46_01 rather than to 7003.
    case 7001: pick(static_cast<int>(AgeAtYearEnd(0)) < 18, "TQ46_01", 7003, "TQ46_03"); break;
    case 7701:
      pick(TFrameWnd::HasSpouse(), "TSpouseScr1", 7703, "TSpouseScr1_NOSPOUSE");
      if (c.screenId == 7703) InterviewSubScreen = 3;
      break;
    default: break;
  }
  return c;
}

// Accepts only names the catalogue can lead to, so a misspelt class name fails when it is
// registered instead of leaving a screen that cannot be opened. Fixture classes are not among
// these names and have to come in through AddFixtureScreen.
void RegisterScreenClass(const std::string& className, TScreenFactory factory) {
  static const std::vector<std::string> names = CatalogueClassNames();
  if (!std::binary_search(names.begin(), names.end(), className))
    throw std::logic_error("screen class " + className + " is no class of the catalogue");
  // emplace does not overwrite an entry that is already there, so the first factory stays in place
  // when a second registration of the name throws.
  if (!screencatalogue_cpp::Registry().emplace(className, std::move(factory)).second)
    throw std::logic_error("screen class " + className + " is registered twice");
}

// Takes a copy of the map, so later registrations do not reach it. Only classes and their
// factories are saved; the numbers of fixture screens lie in FixtureEntries and are not part of
// it.
TScreenRegistry SaveScreenRegistry() {
  TScreenRegistry saved;
  saved.classes_ = screencatalogue_cpp::Registry();
  return saved;
}

// Replaces the whole registry instead of merging: classes registered since the save are gone
// afterwards. The once-only flag in RegisterAllScreens is not reset, so going back to a registry
// saved before it ran does not make a later call fill it again.
void RestoreScreenRegistry(TScreenRegistry saved) { screencatalogue_cpp::Registry() = std::move(saved.classes_); }

// Adds a number and its class in one step, going round the name check of RegisterScreenClass. All
// the checks come before the number is entered, so a call that throws leaves both maps as they
// were.
void AddFixtureScreen(int screenId, const std::string& className, TScreenFactory factory) {
  // The whole-number division gives the section and the remainder the screen within it. A
  // remainder of 0 is refused, so 9101 can be a fixture where 9100 cannot. The table's highest
  // number is 8221, so the range named in the message meets none of its rows.
  if (screenId / 100 < FixtureSection || screenId / 100 > FixtureSection + 9 || screenId % 100 == 0)
    throw std::invalid_argument("a fixture screen's number lies in 9001-9999, not " + std::to_string(screenId));
  // rfind started at position 0 can match only at the very beginning, which makes this a prefix
  // test. No class of the catalogue begins with TFixture, so a fixture cannot take the place of a
  // real screen's factory.
  if (className.rfind("TFixture", 0) != 0)
    throw std::invalid_argument("a fixture screen's class name begins with TFixture, not " + className);
  if (!screencatalogue_cpp::Registry().emplace(className, std::move(factory)).second)
    throw std::logic_error("fixture screen class " + className + " is registered twice");
  screencatalogue_cpp::FixtureEntries()[screenId] = className;
}

void RemoveFixtureScreens() {
  // The classes go first, because their names are read from the fixture entries that the next line
  // empties. Classes of the catalogue stay registered.
  for (const auto& [id, name] : screencatalogue_cpp::FixtureEntries()) screencatalogue_cpp::Registry().erase(name);
  screencatalogue_cpp::FixtureEntries().clear();
}

bool IsScreenClassRegistered(const std::string& className) {
  return screencatalogue_cpp::Registry().count(className) != 0;
}

// True only when CreateScreenOfClass would find a factory for the class chosen now. It goes
// through ChooseScreenClass, so the answer follows the taxpayer's fields and carries that
// function's effect on InterviewSubScreen.
bool CanShowScreen(int screenId) {
  const CatalogueChoice c = ChooseScreenClass(screenId);
  return c.found && !c.module && IsScreenClassRegistered(c.className);
}

// Takes the class name as settled by ChooseScreenClass, not a screen number. A class without a
// factory gives null instead of an exception, so callers must test the result; otherwise the
// screen is whatever the factory returns for this owner.
TChildForm* CreateScreenOfClass(const std::string& className, QWidget* owner) {
  const auto& r = screencatalogue_cpp::Registry();
  const auto it = r.find(className);
  if (it == r.end()) return nullptr;
  return it->second(owner);
}

void RegisterAllScreens() {
  // RegisterScreenClass throws for a name it already holds, so going through the same classes
  // twice would fail; the flag turns later calls into no-ops. It is set before the first
  // registration, so if one of them throws, a second call does not try the rest.
  static bool done = false;
  if (done) return;
  done = true;
  // The registry is keyed by class name and refuses repeats, so the order of these calls has no
  // bearing on which factory a name finds. A new group of screens needs its call here, and its
  // class names must already be in the catalogue.
  RegisterEndOfInterviewScreens();
  RegisterWorkCarScreens();
  RegisterWorkTravelClothingScreens();
  RegisterSelfEducationScreens();
  RegisterOtherWorkExpensesScreens();
  RegisterSimpleDeductionItemScreens();
  RegisterPersonalSuperScreens();
  RegisterUndeductedPurchasePriceScreens();
  RegisterUppScheduleScreen();
  RegisterPriorYearLossesScreens();
  RegisterDepreciatingAssetScreen();
  RegisterCostBaseIndexationScreen();
  RegisterDepreciationListScreens();
  RegisterDepreciationSummaryScreens();
  RegisterLowValuePoolScreens();
  RegisterProjectPoolScreens();
  RegisterOccupationSummaryScreen();
  RegisterLodgeScreen();
  RegisterVerificationScreens();
  RegisterMedicareIdentityForms();
  RegisterMedicareCardScreen();
  RegisterChildCareBenefitScreen();
  RegisterLodgmentOutcomeScreens();
  RegisterWelcomeScreens();
  RegisterPersonalDetailsScreens();
  RegisterBusinessIncomeScreens();
  RegisterBusinessLabelScreens();
  RegisterDeferredLossScreens();
  RegisterRolloverScreens();
  RegisterUpdateScreens();
  RegisterImportScreens();
  RegisterLodgingRequirementScreens();
  RegisterSalaryWagesScreens();
  RegisterSimplifiedTaxSystemScreens();
  RegisterReviewScreens();
  RegisterPrintScreen();
  RegisterMissingModuleScreen();
  RegisterSummaryScreens();
  RegisterDependantOffsetScreens();
  RegisterSpousePartYearScreen();
  RegisterSpouseSummaryScreens();
  RegisterZoneOffsetScreens();
  RegisterZoneBaseAmountScreens();
  RegisterMedicalExpensesQuestion();
  RegisterOtherOffsetScreens();
  RegisterSuperPensionOffsetScreens();
  RegisterSeniorOffsetScreens();
  RegisterPensionerOffsetEntryScreens();
  RegisterPrivateHealthInsuranceScreens();
  RegisterMedicalExpensesScreens();
  RegisterSpouseSuperContributionsScreens();
  RegisterDependentRelativesScreens();
  RegisterLandcareScreens();
  RegisterMatureAgeWorkerScreen();
  RegisterOtherPensionsScreens();
  RegisterGovernmentPaymentsScreens();
  RegisterSpouseAndBankScreens();
  RegisterForeignEntitiesScreens();
  RegisterForeignSourceIncomeScreens();
  RegisterRentScreens();
  RegisterOtherIncomeScreens();
  RegisterPrefillWizardScreens();
  RegisterPrefillPasswordScreen();
  RegisterDownloadStatusScreens();
  RegisterInterestScreens();
  RegisterDividendScreens();
  RegisterManagedFundScreens();
  RegisterPartnershipTrustScreens();
  RegisterPersonalServicesIncomeScreens();
  RegisterFarmManagementDepositsScreens();
  RegisterCapitalGainsScreens();
  RegisterEntrepreneursOffsetScreens();
  RegisterEarlyPaymentInterestScreens();
  RegisterUnder18Screens();
  RegisterPartYearThresholdScreens();
  RegisterFamilyTrustDistributionTaxScreens();
  RegisterMedicareLevyScreens();
  RegisterExemptionDaysScreens();
  RegisterSurchargeScreens();
  RegisterSurchargeSpouseScreen();
  RegisterMedicareSummaryScreen();
  RegisterStudyDebtScreens();
  RegisterFamilyTaxBenefitScreens();
  RegisterChildCareRebateScreens();
  RegisterChildCareTransferScreen();
  RegisterBabyBonusClaimScreens();
  RegisterBabyBonusDetailsScreens();
  RegisterBabyBonusTransferScreens();
  RegisterBabyBonusDownloadScreens();
  RegisterAutoCompletionScreens();
}

}  // namespace ovix::shell
