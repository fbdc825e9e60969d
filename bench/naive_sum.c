/* The baseline for throughput: the plain C way of adding up a flight sheet, one fscanf call
 * per pair, summing weight and moment in doubles. */
#include <stdio.h>

int main(void) {
  FILE* f = fopen("FLIGHT.dat", "r");
  if (f == NULL) return 4;
  double weight = 0, moment = 0, w, a;
  while (fscanf(f, "%lf %lf", &w, &a) == 2) {
    weight += w;
    moment += w * a;
  }
  fclose(f);
  printf("%.1f %.2f\n", weight, moment / weight);
  return 0;
}
