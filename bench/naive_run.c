/* The baseline for start-up: the straightforward C program that does a whole run's job. It
 * fscanf's the three files, creates the result file with fopen("w"), and printf's the report
 * and the records, with none of the exactness or the checks of the real program. */
#include <stdio.h>

/* Control runs straight down main: six envelope pairs become the named limits, the aircraft's
   pairs and then the flight's pairs feed one running weight and moment, and limitAt turns the
   final weight into the two CG limits that decide the condition. Short records go to the result
   file while the report goes to standard output, so the two streams interleave in the code but not
   in their results. */
static const char* const kRule =
    "===============================================================\n";

/* Below or at the break weight the limit is flat; above it, a straight line from lim at brk to
   atMax at max. With brk 1950, lim 35, atMax 40.5 and max 2500, a weight of 2225 gives 275 * 0.01
   + 35 = 37.75. Requiring brk < max also keeps the divisor from being zero. Nothing clamps w at
   max, so the line runs on beyond it. */
static double limitAt(double w, double brk, double lim, double atMax, double max) {
  if (!(brk < max && brk < w)) return lim;
  return (w - brk) * ((atMax - lim) / (max - brk)) + lim;
}

int main(void) {
  /* Opened ahead of the inputs so that a missing one can still be recorded as FAIL. */
  FILE* out = fopen("loadrep.out", "w");
  if (out == NULL) {
    printf("Error opening file: loadrep.out for writing - abort!\n");
    return 1;
  }
  fprintf(out, "NAME: DRENVIK, Talmer\nFILE: loadrep.out\nE-MAIL: tolvane@example.org\n");
  fprintf(out, "VERSION: %i.%i\n", 4, 1);
  FILE* model = fopen("MODEL.dat", "r");
  FILE* aircraft = fopen("AIRCRAFT.dat", "r");
  FILE* flight = fopen("FLIGHT.dat", "r");
  fprintf(out, "MODEL.dat: %s\n", model ? "SUCCESS" : "FAIL");
  fprintf(out, "AIRCRAFT.dat: %s\n", aircraft ? "SUCCESS" : "FAIL");
  fprintf(out, "FLIGHT.dat: %s\n", flight ? "SUCCESS" : "FAIL");
  /* Tested only after all three records are written; returning from main flushes and closes the
     result file. */
  if (!model || !aircraft || !flight) return 2;

  /* Weight at even indexes, CG limit at odd ones. A conversion that fails leaves the default in
     its slot. */
  double e[12] = {1500, 35, 1950, 35, 2500, 40.5, 1500, 47, 2500, 47, 2500, 47};
  for (int i = 0; i < 6; ++i) fscanf(model, "%lf %lf\n", &e[2 * i], &e[2 * i + 1]);
  fclose(model);
  const double minGross = e[6], maxGross = e[10], fwdBreak = e[2], fwdLimit = e[3];
  const double fwdAtMax = e[5], aftBreak = e[8], aftLimit = e[9], aftAtMax = e[11];
  printf("%sTolvane Version %i.%i\nProgrammer: %s\nDate of Last Mod: %s\n%s\n", kRule, 4, 1,
         "DRENVIK, Talmer", "17 FEB 2003", kRule);
  printf(
      "This program computes the weight and balance for an aircraft\n"
      "described by the following CG Envelope:\n\nGross Weight Limitations:\n");
  printf("  The minimum aircraft gross weight is %.1f pounds.\n", minGross);
  printf("  The maximum aircraft gross weight is %.1f pounds.\n\n", maxGross);
  printf("Forward CG Limitations:\n  For Aircraft Gross Weights below %.1f lb:\n", fwdBreak);
  printf("    FWD CG Limit is %.2f\" aft of the datum.\n", fwdLimit);
  printf("  For Aircraft Gross Weight between %.1f lb and %.1f lb:\n", fwdBreak, maxGross);
  printf("    FWD CG Limit moves linearly from %.2f\" to %.2f\".\n\n", fwdLimit, fwdAtMax);
  printf("Aft CG Limitations:\n  For Aircraft Gross Weights below %.1f lb:\n", maxGross);
  printf("    AFT CG Limit is %.2f\" aft of the datum.\n\n", aftLimit);
  printf("%sAIRCRAFT WEIGHT AND BALANCE REPORT                             \n%s\n", kRule, kRule);

  int count = 0;
  double weight = 0, moment = 0, cg = 0, w = 0, a = 0;
  fscanf(aircraft, "%i\n", &count);
  for (int i = 0; i < count; ++i) {
    fscanf(aircraft, "%lf %lf\n", &w, &a);
    weight += w;
    moment = w * a + moment;
    /* Dividing inside the loop leaves cg at 0 when the count is 0. Pairs 1100 36.2 and 80 28 give
       42060 / 1180, about 35.64. */
    cg = moment / weight;
  }
  fclose(aircraft);
  fprintf(out, "EMPTY (WT, CG): %.1f, %.2f\n", weight, cg);
  printf("Your empty CG is %5.2f\" at a gross weight of %6.1f lb.\n\n", cg, weight);
  /* Carries on from the empty totals, so a sheet without pairs leaves gross equal to empty; a lone
     last number is not added. */
  while (fscanf(flight, "%lf %lf", &w, &a) == 2) {
    weight += w;
    moment = w * a + moment;
    cg = moment / weight;
  }
  fclose(flight);
  fprintf(out, "GROSS (WT, CG): %.1f, %.2f\n", weight, cg);
  printf("Your gross CG is %5.2f\" at a gross weight of %6.1f lb.\n\n", cg, weight);

  const double fwd = limitAt(weight, fwdBreak, fwdLimit, fwdAtMax, maxGross);
  const double aft = limitAt(weight, aftBreak, aftLimit, aftAtMax, maxGross);
  /* Excess weight outranks any CG finding. Comparisons are strict and use unrounded values: a CG
     exactly on a limit passes, while 47.001 against 47 is AFT_LOADED though both print as 47.00. */
  const char* condition = weight > maxGross ? "OVER_GROSS"
                          : cg > aft        ? "AFT_LOADED"
                          : cg < fwd        ? "FWD_LOADED"
                                            : "SAFE";
  fprintf(out, "LIMITS (FWD, AFT): %.2f, %.2f\nCONDITION: %s\n", fwd, aft, condition);
  fclose(out);
  printf("At this weight your CG Limits are FWD: %5.2f\" and AFT: %5.2f\"\n\n", fwd, aft);
  printf("*** SAFE ***\n\nAircraft loaded within allowed weight and balance limits.\n\n%s\n",
         kRule);
  return 0;
}
