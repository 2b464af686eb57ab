// The solver libraries CompsimGeneralv2 (entry COMPSIM) and CompsimMar (entry COMPSIMMAR): the whole
// compartment problem as one block of 36 arguments, all by pointer, arrays indexed from 1 with the first
// index fastest, every array owned by the caller and sized from the counts passed.
//
// COMPSIM integrates inventories and their time integrals from InitTime (at most 1000 states and sources);
// COMPSIMMAR integrates inventories only and reports every integral as 0 (at most 2000 states and sources).
// The report times are the output times themselves: OutTime is sorted ascending in place and OutVal is
// indexed by the sorted positions. Both read and write no file except the grid listing "fort.8" in the
// current folder when iDisc is 3, and both serve one call at a time.
//
// Calling convention: both entries use the C calling convention, the caller removing the arguments. It is
// the one convention of Linux x86-64: an entry that removes its own arguments, as COMPSIMMAR does where
// such a convention exists, cannot be built here, so COMPSIMMAR too is exported under its plain name only.
//
// iFail on return (the incoming value is not used): 0 success; −1 … −5 the integrator failed in an interval
// (the first failure ends the call); 9 … 12 change or output times before InitTime; 22 beyond the capacity;
// 23 a flag, index or decay constant the call cannot use (or a null array); 24 change times not ascending;
// 25 a result not finite; 27 an unexpected failure. OutVal is set to 0 on entry and filled only on success.
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

#define VELTA_COMPSIM_BLOCK_ARGUMENTS                                                                       \
  int *NoChain, double *Decay, int *Conv, int *NoComp, double *InitTime, int *NoChgTran,                    \
      double *ChgTranTime, int *NoChgSou, double *ChgSouTime, int *NoSou, int *NucSou, int *CompSou,        \
      double *InpSou, int *InitInvFlag, int *NoChgInv, double *ChgInvTime, int *NoOutTime, double *OutTime, \
      int *OutOption, int *NoOut, int *OutComp, int *iDisc, double *OutVal, int *iFail, double *InpInitInv, \
      short *CompFrom, short *CompTo, double *InpTranRate, void *NotRead29, short *NoSetComp,               \
      void *NotRead31, short *NoOutVal, short *InpNoTran, int *iNeg, short *ToDi_ChgInvTime1,               \
      short *ToDi_ChgInvTime2

// Arguments, in order (in: read; out: written; io: read and changed in place):
//   1 NoChain, 2 Decay[NoChain] (1/d), 3 Conv (1: sources and inventories are activities; io arrays 13 and 25
//   are left divided by the decay constants on return), 4 NoComp, 5 InitTime (d), 6 NoChgTran,
//   7 ChgTranTime[NoChgTran] (ascending), 8 NoChgSou, 9 ChgSouTime[NoChgSou] (ascending), 10 NoSou,
//   11 NucSou[NoSou], 12 CompSou[NoSou], 13 InpSou[NoSou × (NoChgSou+1)] io, 14 InitInvFlag, 15 NoChgInv,
//   16 ChgInvTime[NoChgInv] (ascending), 17 NoOutTime, 18 OutTime[NoOutTime] io (sorted), 19 OutOption
//   (1 inventories, 2 integrals, 3 both), 20 NoOut, 21 OutComp[NoOut], 22 iDisc, 23 OutVal[2 × NoChain ×
//   NoOut × NoOutTime] out, 24 iFail out, 25 InpInitInv[(NoChgInv+1) × NoChain·NoComp] io, 26 CompFrom and
//   27 CompTo[InpNoTran], 28 InpTranRate[InpNoTran × (NoChgTran+1) × NoChain], 29 not read, 30 NoSetComp,
//   31 not read, 32 NoOutVal out, 33 InpNoTran, 34 iNeg out, 35 ToDi_ChgInvTime1 and 36 ToDi_ChgInvTime2
//   [NoSetComp+1] (whole day and compartment of each set-to-zero event, in the order they apply).
void COMPSIM(VELTA_COMPSIM_BLOCK_ARGUMENTS);
void COMPSIMMAR(VELTA_COMPSIM_BLOCK_ARGUMENTS);

#ifdef __cplusplus
}  // extern "C"
#endif
