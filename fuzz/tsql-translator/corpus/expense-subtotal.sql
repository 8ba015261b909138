select sum(Expenses) as ExpSubTot from agr.Expenses 
where YearId = :YearId
AND PaddockId = :PadId
AND CropId = :CropId
AND ExpCatID = :CatId