SIMISA@@@@@@@@@@JINX0P0t______

TrackPath (
	TrPathName ( main )
	TrPathStart ( "Alpha" )
	TrPathEnd ( Omega )
)
